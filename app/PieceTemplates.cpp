/*
 * Makes the templates that pieces, effects and water tiles are copied from, and fills the sprite
 * lists. A template is a name with a function that fits out a new object, so components and clips
 * are made anew for each copy, with sprites looked up by name in that object's own engine. Small
 * helpers put the clips together from frames, tracks and end events. What becomes of an object
 * after its clip differs: holders go back to their pool, sparkles are destroyed, bonus stars are
 * switched off.
 */
#include "app/PieceTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "effects/LighningEffect.h"
#include "pieces/AnimationEffectController.h"
#include "pieces/MonsterController.h"
#include "pieces/MovingQueue.h"
#include "pieces/SpriteManager.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"

namespace {

constexpr int kColourCount = 5;
// Crystals and shovels take their colour from the grid code's last digit, 1 to 9.
constexpr int kGridColourCount = 9;
constexpr int kIceLayerSprites = 4;
// Distance from a tile's centre to its borders, in the tile's local units.
constexpr float kHalfCell = 0.37f;

using Clip = std::shared_ptr<AnimationClip>;

Clip makeClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    return clip;
}

// Frames "<prefix>-0" ... "<prefix>-<count-1>", evenly over the clip.
void addFrames(AnimationClip& clip, Engine& engine, const std::string& prefix, int count) {
    AnimationClip::Track track{AnimationClip::Property::SpriteFrame, {}};
    for (int i = 0; i < count; ++i) {
        AnimationClip::Key key;
        // Four frames over a length of 0.6 start at 0, 0.15, 0.3 and 0.45, so the last one gets as
        // long a share as the others. The casts keep the division from being done in whole
        // numbers.
        key.time = clip.length * static_cast<float>(i) / static_cast<float>(count);
        key.sprite = engine.sprites().get(prefix + "-" + std::to_string(i));
        track.keys.push_back(key);
    }
    clip.tracks.push_back(track);
}

void addTrack(AnimationClip& clip, AnimationClip::Property property, std::vector<std::pair<float, Vector3>> keys) {
    AnimationClip::Track track{property, {}};
    for (const auto& [time, value] : keys) {
        AnimationClip::Key key;
        key.time = time;
        key.value = value;
        track.keys.push_back(key);
    }
    clip.tracks.push_back(track);
}

void addFade(AnimationClip& clip, float from, float to) {
    // A property with a single number, such as alpha or a rotation, carries it in the x of the
    // key. The end key uses the clip's length, which must be set by then.
    addTrack(clip, AnimationClip::Property::Alpha, {{0.0f, {from, 0, 0}}, {clip.length, {to, 0, 0}}});
}

void addEndEvent(AnimationClip& clip, std::function<void(GameObject&)> call) {
    // The time is copied now, so a later change of the clip's length would not move the event.
    clip.events.push_back({clip.length, std::move(call)});
}

SpriteRenderer& addSprite(GameObject& obj, const std::string& sprite, const std::string& layer, int order) {
    auto& renderer = obj.addComponent<SpriteRenderer>();
    // With no name given the renderer starts without a picture, for objects whose frames or
    // controller supply it later.
    if (!sprite.empty()) renderer.sprite = obj.engine().sprites().get(sprite);
    renderer.sortingLayer = layer;
    renderer.sortingOrder = order;
    return renderer;
}

void storeHolderToPool(GameObject& holder) {
    // An object without the controller is left as it is.
    if (auto* controller = holder.getComponent<AnimationEffectController>()) controller->StoreToObjectPool();
}

// Holder clips share one renderer between uses, so each sets its own frames and alpha.
Clip holderClip(Engine& engine, const std::string& name, float length, bool loop, const std::string& frames,
                int frameCount) {
    Clip clip = makeClip(name, length, loop);
    addFrames(*clip, engine, frames, frameCount);
    // The steady fade from 1 to 1 is needed: a one-shot clip leaves the shared renderer at alpha
    // 0, and a loop played after it would stay invisible without its own alpha track.
    if (loop)
        addFade(*clip, 1.0f, 1.0f);
    else
        addFade(*clip, 1.0f, 0.0f);
    return clip;
}

// A short effect: frames, a growth and a fade, played each time the pool shows it.
Template effectTemplate(const std::string& name, float length, float fromScale, float toScale) {
    // The name serves three times, for the template, the clip and the frame prefix, so sprites
    // "<name>-0" to "<name>-3" have to exist. The captures are copies because the function runs
    // long after this call has returned.
    return {name, [name, length, fromScale, toScale](GameObject& obj) {
                addSprite(obj, "", "Effects", 20);
                auto& animator = obj.addComponent<Animator>();
                Clip clip = makeClip(name, length, false);
                addFrames(*clip, obj.engine(), name, 4);
                addTrack(*clip, AnimationClip::Property::Scale,
                         {{0.0f, {fromScale, fromScale, 1}}, {length, {toScale, toScale, 1}}});
                addFade(*clip, 1.0f, 0.0f);
                animator.addClip(clip);
            }};
}

void fill(std::vector<const Sprite*>& sprites, Engine& engine, const std::string& prefix, int count) {
    sprites.clear();
    // The position in the list equals the number in the sprite's name. The list holds plain
    // pointers, so the engine's sprites must outlive whoever keeps it.
    for (int c = 0; c < count; ++c) sprites.push_back(engine.sprites().get(prefix + "-" + std::to_string(c)));
}

}  // namespace

Template makePieceTemplate() {
    return {"Monster", [](GameObject& root) {
                root.addComponent<MovingQueue>();
                auto& controller = root.addComponent<MonsterController>();
                // The picture and its animator sit on a child, so spinning and squashing it leave
                // the root's transform to the code that moves the piece.
                GameObject& sprite = root.engine().createObject("Sprite", &root.transform());
                controller.mainSprite = &addSprite(sprite, "", "Pieces", 0);
                auto& animator = sprite.addComponent<Animator>();
                Clip spin = makeClip("MonsterSpin", 0.6f, true);
                addTrack(*spin, AnimationClip::Property::RotationZ, {{0.0f, {0, 0, 0}}, {0.6f, {360, 0, 0}}});
                Clip landing = makeClip("MonsterDoneMoving", 0.25f, false);
                // A squash on landing: 1.1 wide and 0.85 high at 0.1, back to normal at 0.25.
                addTrack(*landing, AnimationClip::Property::Scale,
                         {{0.0f, {1, 1, 1}}, {0.1f, {1.1f, 0.85f, 1}}, {0.25f, {1, 1, 1}}});
                animator.addClip(landing);
                animator.addClip(spin);
                controller.mainSpriteAnimation = &animator;
            }};
}

Template makeEffectHolderTemplate() {
    // One object carries the clips of several effects, so a pooled holder can serve as whichever
    // is played on it.
    return {"EffectHolder", [](GameObject& holder) {
                Engine& engine = holder.engine();
                addSprite(holder, "", "Effects", 5);
                holder.addComponent<AnimationEffectController>();
                auto& animator = holder.addComponent<Animator>();
                animator.addClip(holderClip(engine, "BombBurn", 0.4f, true, "BombBurn", 3));
                animator.addClip(holderClip(engine, "BlitzH", 0.4f, true, "BlitzH", 2));
                animator.addClip(holderClip(engine, "BlitzV", 0.4f, true, "BlitzV", 2));
                // The one clip here whose frames go by another name than the clip itself.
                animator.addClip(holderClip(engine, "Selected", 0.8f, true, "CrystalGlow", 2));
                for (const char* beam : {"BlitzHExecute", "BlitzVExecute"}) {
                    Clip clip = holderClip(engine, beam, 0.5f, false, beam, 3);
                    // These two clips run once and give the holder back by themselves. The loops
                    // above have no end event, so whoever starts one must also end it.
                    addEndEvent(*clip, storeHolderToPool);
                    animator.addClip(clip);
                }
            }};
}

Template makeLightningBeamTemplate(Engine& /*engine*/) {
    // Sprites come from the engine that makes the copy, so the template may outlive any one engine.
    return {"LighningLine", [](GameObject& beam) {
                auto& line = beam.addComponent<LineRenderer>();
                line.texture = beam.engine().sprites().get("LightningBeam");
                line.width = 0.25f;
                auto& effect = beam.addComponent<LighningEffect>();
                // The same texture as the line's own, as a list with a single frame.
                effect.BeamFrames = {line.texture};
                effect.beamScale = 4.0f;
                effect.AnimateUV = true;
                effect.UVTime = -2.0f;
                effect.sortingLayer = "Effects";
                effect.orderInLayer = 10;
            }};
}

// The numbers are the length, the first scale and the last scale: an explosion grows from 0.6 to
// 1.2 over a length of 0.6.
Template makeExplosionTemplate() { return effectTemplate("Explosion", 0.6f, 0.6f, 1.2f); }
Template makeBombBlastTemplate() { return effectTemplate("BombBlast", 1.5f, 0.5f, 2.5f); }
Template makeIceBreak1Template() { return effectTemplate("IceBreak1", 0.6f, 1.0f, 1.1f); }
Template makeIceBreak2Template() { return effectTemplate("IceBreak2", 0.6f, 1.0f, 1.1f); }

Template makeStarSparkleTemplate() {
    return {"StarSparkle", [](GameObject& sparkle) {
                addSprite(sparkle, "", "UI", 30);
                auto& animator = sparkle.addComponent<Animator>();
                Clip clip = makeClip("StarSparkle", 1.0f, false);
                addFrames(*clip, sparkle.engine(), "StarSparkle", 4);
                addTrack(*clip, AnimationClip::Property::Scale, {{0.0f, {0.3f, 0.3f, 1}}, {1.0f, {1.5f, 1.5f, 1}}});
                addFade(*clip, 1.0f, 0.0f);
                // A sparkle is not pooled: it removes its own object when the clip ends.
                addEndEvent(*clip, [](GameObject& obj) { obj.engine().destroy(obj); });
                animator.addClip(clip);
                // Starts at once, so making a copy is enough to show it; the clip has to be added
                // first.
                animator.play("StarSparkle");
            }};
}

Template makeBonusStarTemplate() {
    return {"BonusStar", [](GameObject& star) {
                star.addComponent<MovingQueue>();
                addSprite(star, "BonusStar", "Effects", 15);
                auto& animator = star.addComponent<Animator>();
                Clip blast = makeClip("FinishStarBlast", 0.4f, false);
                addTrack(*blast, AnimationClip::Property::Scale, {{0.0f, {1, 1, 1}}, {0.4f, {2.5f, 2.5f, 1}}});
                addFade(*blast, 1.0f, 0.0f);
                // Switches the star off instead of destroying it, so pointers to it stay valid
                // after the blast. Nothing here starts the clip; that is left to the code that
                // uses the star.
                addEndEvent(*blast, [](GameObject& obj) { obj.setActive(false); });
                animator.addClip(blast);
            }};
}

Template makeWaterTileTemplate() {
    return {"WaterTile", [](GameObject& tile) {
                addSprite(tile, "Water", "Board", 0);
                struct Border {
                    const char* name;
                    Vector3 position;
                    float angle;
                };
                // One border sprite does for four sides: it is used as it is at the top and bottom
                // and turned by 90 degrees at the left and right.
                const Border borders[] = {{"TopBorder", {0, kHalfCell, 0}, 0.0f},
                                          {"LeftBorder", {-kHalfCell, 0, 0}, 90.0f},
                                          {"RightBorder", {kHalfCell, 0, 0}, 90.0f},
                                          {"BottomBorder", {0, -kHalfCell, 0}, 0.0f}};
                for (const Border& b : borders) {
                    GameObject& edge = tile.engine().createObject(b.name, &tile.transform());
                    // Set in local terms, so the borders follow the tile wherever it is placed.
                    edge.transform().setLocalPosition(b.position);
                    edge.transform().setLocalEulerAngles({0, 0, b.angle});
                    addSprite(edge, "WaterBorder", "Board", 1);
                }
            }};
}

// The lists differ in length: five entries for the coloured pieces, nine for minerals and shovels,
// four for ice. An index must be checked against its own list.
void addSpriteManager(GameObject& host, Engine& engine) {
    auto& manager = host.addComponent<SpriteManager>();
    fill(manager.MonsterNormalSprites, engine, "MonsterNormal", kColourCount);
    fill(manager.MonsterSelectedSprites, engine, "MonsterSelected", kColourCount);
    fill(manager.BombSprites, engine, "Bomb", kColourCount);
    fill(manager.HBlitzSprites, engine, "HBlitz", kColourCount);
    fill(manager.VBlitzSprites, engine, "VBlitz", kColourCount);
    fill(manager.MineralSprites, engine, "Mineral", kGridColourCount);
    fill(manager.ShovelSprites, engine, "Shovel", kGridColourCount);
    fill(manager.IceSprites, engine, "Ice", kIceLayerSprites);
    manager.EggSprite = engine.sprites().get("Egg");
}
