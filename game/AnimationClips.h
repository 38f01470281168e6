#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AnimationClip.h"

class Engine;
class GameObject;

// Every animation clip of the game's pieces, effects and popups, by the state name the game plays.
// Clips with sprite frames take them from the engine that shows them ("NAME-0", "NAME-1", ...).
// Clips played on a shared effect holder set every property they touch (frames, scale, turn,
// alpha), so a holder never carries one clip's last pose into the next.
class AnimationClips {
public:
    using Clip = std::shared_ptr<AnimationClip>;
    using EndCall = std::function<void(GameObject&)>;

    // The piece's own sprite.
    static Clip MonsterSpin();        // a crystal turning on its collect flight (looping)
    static Clip MonsterDoneMoving();  // the squash of a landing

    // The effect holder.
    static Clip BombBurn(Engine& engine);                    // fuse sparks (looping)
    static Clip BlitzGlow(Engine& engine, bool horizontal);  // "BlitzH" / "BlitzV": the band's glow (looping)
    static Clip CrystalSelected(Engine& engine);             // "Selected": the glow of a chosen crystal (looping)
    static Clip BlitzExecute(Engine& engine, bool horizontal, EndCall atEnd);  // the beam across a row or column

    // Pooled effects, played when shown: "Explosion", "BombBlast", "IceBreak1", "IceBreak2".
    static Clip Explosion(Engine& engine);
    static Clip BombBlast(Engine& engine);
    static Clip IceBreak(Engine& engine, const std::string& name);
    static Clip StarSparkle(Engine& engine, EndCall atEnd);

    // The bonus star's blast; atEnd hides it.
    static Clip FinishStarBlast(EndCall atEnd);

    // Popups.
    static Clip Appear();           // the victory banner drops in with a bounce
    static Clip LevelStarAppear();  // a result star pops in with an overshoot and a turn
};
