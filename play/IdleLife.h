#pragma once

#include <vector>

#include "platform/Random.h"
#include "platform/Script.h"
#include "platform/Sprite.h"

class GameObject;
class GameplayController;
class MapController;
class MonsterController;

// Life on a board that waits for the player: now and then one to three monsters blink or give a
// little wiggle. It draws only a few sprites for a moment, stops at once when a finger comes down,
// a chain runs or play stands still, and never touches the rules: its choices come from a
// generator of its own, so the game's draws, and so every replay, stay as they are.
class IdleLife : public Script {
public:
    static constexpr float kFirstWaitSeconds = 2.0f;  // of an idle board before the first sign of life
    static constexpr float kShortestGapSeconds = 1.2f;
    static constexpr float kLongestGapSeconds = 3.2f;
    static constexpr float kBlinkSeconds = 0.15f;
    static constexpr int kMostAtOnce = 3;
    static constexpr const char* kWiggleState = "MonsterWiggle";

    GameplayController* play = nullptr;
    MapController* board = nullptr;
    // The monster of each colour with its eyes shut, drawn over it for a blink.
    std::vector<const Sprite*> BlinkSprites;

    void awake() override;
    void update() override;
    void onDisable() override;

    // Whether the board waits for the player: play is on, nothing runs and no finger is down.
    bool BoardIsIdle() const;
    // What shows now, for tests: the pieces blinking and wiggling.
    std::vector<const MonsterController*> Blinking() const;
    std::vector<const MonsterController*> Wiggling() const;

private:
    struct Blink {
        GameObject* lid = nullptr;
        MonsterController* piece = nullptr;
        float secondsLeft = 0.0f;
    };
    void stirSomeMonsters();
    void startBlink(MonsterController& piece);
    void startWiggle(MonsterController& piece);
    void stepBlinks(float dt);
    void endBlink(Blink& blink);
    void calmDown();
    GameObject& lid();
    std::vector<MonsterController*> restingMonsters() const;

    Random random_;
    float idleSeconds_ = 0.0f;
    float nextStirAt_ = kFirstWaitSeconds;
    std::vector<Blink> blinks_;
    std::vector<GameObject*> spareLids_;
    std::vector<MonsterController*> wiggling_;
};
