/*
 * Describes the pieces and effects of the board as templates: a name plus a function that dresses
 * a bare object with components, children, sprites and clips. Sprites and clips are fetched when
 * that function runs, through the engine of the object it is given, so making a template loads
 * nothing. The hint hand is the exception, built directly as one object in the engine. The last
 * function fills a SpriteManager with numbered sprite lists.
 */
#include "game/PieceTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "effects/LighningEffect.h"
#include "game/AnimationClips.h"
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
constexpr float kHalfCell = 0.37f;

// An empty sprite name skips the lookup and leaves the renderer's sprite as it was constructed;
// callers use that where the template itself fixes no picture. The returned reference lets a
// caller keep a pointer to the renderer.
SpriteRenderer& addSprite(GameObject& obj, const std::string& sprite, const std::string& layer, int order) {
    auto& renderer = obj.addComponent<SpriteRenderer>();
    if (!sprite.empty()) renderer.sprite = obj.engine().sprites().get(sprite);
    renderer.sortingLayer = layer;
    // In the Effects layer the orders used below are 5 for effect holders, 10 for beams, 15 for
    // the bonus star, 20 for the short effects and 40 for the hint hand, from back to front. A new
    // effect has to be fitted into this sequence.
    renderer.sortingOrder = order;
    return renderer;
}

// Handed to the BlitzExecute clips as their callback. It looks the controller up on the object it
// receives, and does nothing if there is none.
void storeHolderToPool(GameObject& holder) {
    if (auto* controller = holder.getComponent<AnimationEffectController>()) controller->StoreToObjectPool();
}

// A short effect, played each time the pool shows it.
Template effectTemplate(const std::string& name, AnimationClips::Clip (*clip)(Engine&)) {
    // Captures the clip factory as a plain function pointer, by value, so nothing in the template
    // refers back to this call.
    return {name, [clip](GameObject& obj) {
                addSprite(obj, "", "Effects", 20);
                obj.addComponent<Animator>().addClip(clip(obj.engine()));
            }};
}

Template iceBreakTemplate(const std::string& name) {
    // The name is captured by copy because the function runs long after the argument may be gone.
    // It serves twice: as the template's name and as the argument that tells IceBreak which clip
    // to make.
    return {name, [name](GameObject& obj) {
                addSprite(obj, "", "Effects", 20);
                obj.addComponent<Animator>().addClip(AnimationClips::IceBreak(obj.engine(), name));
            }};
}

// Makes index and name agree: entry c is the sprite "prefix-c", so "Ice" with 4 gives Ice-0 to
// Ice-3. Clearing first means a second fill replaces the list instead of doubling it.
void fill(std::vector<const Sprite*>& sprites, Engine& engine, const std::string& prefix, int count) {
    sprites.clear();
    for (int c = 0; c < count; ++c) sprites.push_back(engine.sprites().get(prefix + "-" + std::to_string(c)));
}

}  // namespace

Template makePieceTemplate() {
    return {"Monster", [](GameObject& root) {
                root.addComponent<MovingQueue>();
                auto& controller = root.addComponent<MonsterController>();
                // The renderer and the Animator go on this child, while MovingQueue and
                // MonsterController stay on the root. Whatever a clip does to its own object is
                // therefore relative to the root's position.
                GameObject& sprite = root.engine().createObject("Sprite", &root.transform());
                controller.mainSprite = &addSprite(sprite, "", "Pieces", 0);
                // Over the piece and the pieces around it, as a selected monster's larger picture is.
                GameObject& look = root.engine().createObject("SelectedLook", &sprite.transform());
                controller.selectedLook = &addSprite(look, "", "Pieces", 1);
                // Hidden in a fresh copy. As a child of the sprite it follows the sprite's
                // transform once shown.
                look.setActive(false);
                auto& animator = sprite.addComponent<Animator>();
                animator.addClip(AnimationClips::MonsterDoneMoving());
                animator.addClip(AnimationClips::MonsterSpin());
                animator.addClip(AnimationClips::Refused());
                animator.addClip(AnimationClips::Unlinked());
                // The controller holds plain pointers into the child objects, so the children must
                // live as long as the root.
                controller.mainSpriteAnimation = &animator;
            }};
}

Template makeEffectHolderTemplate() {
    return {"EffectHolder", [](GameObject& holder) {
                Engine& engine = holder.engine();
                addSprite(holder, "", "Effects", 5);
                // storeHolderToPool finds the holder through this component; without it a finished
                // BlitzExecute clip could not return the holder.
                holder.addComponent<AnimationEffectController>();
                // One animator carries all six clips, so any pooled holder can play any of these
                // effects.
                auto& animator = holder.addComponent<Animator>();
                animator.addClip(AnimationClips::BombBurn(engine));
                animator.addClip(AnimationClips::BlitzGlow(engine, true));
                animator.addClip(AnimationClips::BlitzGlow(engine, false));
                animator.addClip(AnimationClips::CrystalSelected(engine));
                // Only the two BlitzExecute clips get the callback. The other four are given none,
                // so nothing set up here returns a holder that is playing them.
                animator.addClip(AnimationClips::BlitzExecute(engine, true, storeHolderToPool));
                animator.addClip(AnimationClips::BlitzExecute(engine, false, storeHolderToPool));
            }};
}

Template makeLightningBeamTemplate(Engine& /*engine*/) {
    // Sprites come from the engine that makes the copy, so the template may outlive any one engine.
    return {"LighningLine", [](GameObject& beam) {
                auto& line = beam.addComponent<LineRenderer>();
                line.texture = beam.engine().sprites().get("LightningBeam");
                line.width = 0.3f;
                auto& effect = beam.addComponent<LighningEffect>();
                // Reuses the texture set on the line above, so the line's texture has to be
                // assigned first.
                effect.BeamFrames = {line.texture};
                effect.beamScale = 4.0f;
                effect.AnimateUV = true;
                effect.UVTime = -2.0f;
                effect.sortingLayer = "Effects";
                effect.orderInLayer = 10;
            }};
}

// Passes the clip factory itself, not a clip; effectTemplate calls it for each object it dresses.
Template makeExplosionTemplate() { return effectTemplate("Explosion", AnimationClips::Explosion); }
Template makeBombBlastTemplate() { return effectTemplate("BombBlast", AnimationClips::BombBlast); }
Template makeIceBreak1Template() { return iceBreakTemplate("IceBreak1"); }
Template makeIceBreak2Template() { return iceBreakTemplate("IceBreak2"); }

Template makeStarSparkleTemplate() {
    return {"StarSparkle", [](GameObject& sparkle) {
                addSprite(sparkle, "", "UI", 30);
                auto& animator = sparkle.addComponent<Animator>();
                animator.addClip(
                    AnimationClips::StarSparkle(sparkle.engine(), [](GameObject& obj) { obj.engine().destroy(obj); }));
                // The one template here that starts its own clip, which must be added before it
                // can be played. The clip's callback then destroys the object, so a copy is good
                // for a single showing.
                animator.play("StarSparkle");
            }};
}

Template makeBonusStarTemplate() {
    return {"BonusStar", [](GameObject& star) {
                star.addComponent<MovingQueue>();
                addSprite(star, "BonusStar", "Effects", 15);
                auto& animator = star.addComponent<Animator>();
                // The callback hides the star rather than destroying it, so the object remains for
                // its holder to reuse or remove.
                animator.addClip(AnimationClips::FinishStarBlast([](GameObject& obj) { obj.setActive(false); }));
            }};
}

Template makeHintGlowTemplate() {
    return {"HintGlow", [](GameObject& glow) {
                // Under the pieces, over the board's cells.
                addSprite(glow, "HintGlow", "Pieces", -1);
                glow.addComponent<Animator>().addClip(AnimationClips::HintPulse());
            }};
}

Template makeHintBeamTemplate() {
    return {"HintBeam", [](GameObject& beam) {
                auto& line = beam.addComponent<LineRenderer>();
                // Texture, width, layer and order repeat those of the LighningLine template;
                // change them in both places to keep the two beams alike.
                line.texture = beam.engine().sprites().get("LightningBeam");
                line.width = 0.3f;
                // Where a chain's beam is drawn, under the hand.
                line.sortingLayer = "Effects";
                line.sortingOrder = 10;
            }};
}

// The outer object has no picture of its own, so placing it places the fingertip. Moved to (2, 3),
// unscaled and unrotated, it has the centre of its picture at (2.11, 2.6).
GameObject& buildHintHand(Engine& engine) {
    GameObject& hand = engine.createObject("HintHand");
    GameObject& picture = engine.createObject("Picture", &hand.transform());
    // The picture's fingertip is up and to the left of its centre.
    picture.transform().setLocalPosition({0.11f, -0.4f, 0.0f});
    addSprite(picture, "HintHand", "Effects", 40);
    hand.setActive(false);
    return hand;
}

Template makeWaterTileTemplate() {
    return {"WaterTile", [](GameObject& tile) {
                addSprite(tile, "Water", "Board", 0);
                struct Border {
                    const char* name;
                    Vector3 position;
                    float angle;
                };
                // One border sprite serves all four sides: unturned for top and bottom, turned by
                // 90 degrees for left and right.
                const Border borders[] = {{"TopBorder", {0, kHalfCell, 0}, 0.0f},
                                          {"LeftBorder", {-kHalfCell, 0, 0}, 90.0f},
                                          {"RightBorder", {kHalfCell, 0, 0}, 90.0f},
                                          {"BottomBorder", {0, -kHalfCell, 0}, 0.0f}};
                for (const Border& b : borders) {
                    GameObject& edge = tile.engine().createObject(b.name, &tile.transform());
                    // Local values, so the borders keep their places around the tile wherever the
                    // tile is put.
                    edge.transform().setLocalPosition(b.position);
                    edge.transform().setLocalEulerAngles({0, 0, b.angle});
                    addSprite(edge, "WaterBorder", "Board", 1);
                }
            }};
}

// Monsters, bombs and blitzes get five sprites per list, minerals and shovels nine, ice four.
// Since names count from 0, the nine run from Mineral-0 to Mineral-8.
void addSpriteManager(GameObject& host, Engine& engine) {
    auto& manager = host.addComponent<SpriteManager>();
    fill(manager.MonsterNormalSprites, engine, "MonsterNormal", kColourCount);
    fill(manager.MonsterSelectedSprites, engine, "MonsterSelected", kColourCount);
    fill(manager.BombSprites, engine, "Bomb", kColourCount);
    fill(manager.BombSelectedSprites, engine, "BombSelected", kColourCount);
    fill(manager.HBlitzSelectedSprites, engine, "HBlitzSelected", kColourCount);
    fill(manager.VBlitzSelectedSprites, engine, "VBlitzSelected", kColourCount);
    fill(manager.HBlitzSprites, engine, "HBlitz", kColourCount);
    fill(manager.VBlitzSprites, engine, "VBlitz", kColourCount);
    fill(manager.MineralSprites, engine, "Mineral", kGridColourCount);
    fill(manager.ShovelSprites, engine, "Shovel", kGridColourCount);
    fill(manager.IceSprites, engine, "Ice", kIceLayerSprites);
    manager.EggSprite = engine.sprites().get("Egg");
}
