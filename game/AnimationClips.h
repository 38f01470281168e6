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
    static Clip Refused();            // a chain too short to take: a hard shake, no, and a red flash
    static Clip Unlinked();           // a piece left behind as the finger backs up along the chain

    // The hint: the halo behind each piece of the chain the game suggests (looping until a touch).
    static Clip HintPulse();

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

    // The HUD.
    static Clip StarPop();                    // a star of the star bar lights up
    static Clip StarBurst(EndCall atEnd);     // the rays round it grow and fade; atEnd hides them
    static Clip BarStarBurst(EndCall atEnd);  // the same, kept to the bar, clear of the score above it
    static Clip CounterPulse();               // the time counter beats once a second in its last seconds
    static Clip CellBounce();                 // an objective icon takes a piece that has landed on it
    static Clip CountPop();                   // and its number pops as it goes down
    static Clip MarkPop();                    // a met objective's tick pops in

    // Popups.
    static Clip Appear();              // the victory banner drops in with a bounce
    static Clip Leave(EndCall atEnd);  // and flies off before the bonus stars; atEnd hides it
    static Clip LevelStarAppear();     // a result star pops in with an overshoot and a turn
    static Clip NewBestPop();          // the new-best sticker slaps on

    // The level map: a newly opened level.
    static Clip LockShard(bool left, EndCall atEnd);  // half of the broken lock flies off and fades
    static Clip ButtonPop();                          // the opened button pops
    static Clip MarkerHop();                          // the marker hops as it arrives
};
