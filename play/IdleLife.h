#pragma once

#include <array>
#include <vector>

#include "platform/Random.h"
#include "platform/Script.h"
#include "platform/Sprite.h"

class GameObject;
class GameplayController;
class MapController;
class MonsterController;

// Life on a board that waits for the player: now and then one to three monsters blink or give a
// little shiver. It draws only a few sprites for a moment, stops at once when a finger comes down,
// a chain runs or play stands still, and never touches the rules: its choices come from a
// generator of its own, so the game's draws, and so every replay, stay as they are. Its lids are
// made when play opens, so a waiting frame allocates nothing.
class IdleLife : public Script {
public:
    static constexpr float kFirstWaitSeconds = 2.0f;  // of an idle board before the first sign of life
    static constexpr float kShortestGapSeconds = 1.5f;
    static constexpr float kLongestGapSeconds = 4.0f;
    static constexpr float kBlinkSeconds = 0.15f;
    static constexpr int kMostAtOnce = 3;
    // The shiver's turns, each held for a step, so the picture changes a few times, not every frame.
    static constexpr float kShiverStepSeconds = 0.08f;
    static constexpr std::array<float, 5> kShiverDegrees = {-9.0f, 8.0f, -5.0f, 3.0f, 0.0f};

    GameplayController* play = nullptr;
    MapController* board = nullptr;
    // The monster of each colour with its eyes shut, drawn over it for a blink.
    std::vector<const Sprite*> BlinkSprites;

    void start() override;
    void update() override;
    void onDisable() override;

    // Whether the board waits for the player: play is on, nothing runs and no finger is down.
    bool BoardIsIdle() const;
    // What shows now, for tests: the pieces blinking and shivering.
    std::vector<const MonsterController*> Blinking() const;
    std::vector<const MonsterController*> Wiggling() const;

private:
    struct Blink {
        GameObject* lid = nullptr;
        MonsterController* piece = nullptr;
        float secondsLeft = 0.0f;
    };
    struct Shiver {
        MonsterController* piece = nullptr;
        float seconds = 0.0f;
        int step = -1;
    };
    void stirSomeMonsters();
    void startBlink(MonsterController& piece);
    void stepBlinks(float dt);
    void stepShivers(float dt);
    void calmDown();
    bool isStirring(const MonsterController* piece) const;
    void findRestingMonsters();

    Random random_;
    float idleSeconds_ = 0.0f;
    float nextStirAt_ = kFirstWaitSeconds;
    std::vector<GameObject*> lids_;
    std::vector<Blink> blinks_;
    std::vector<Shiver> shivers_;
    std::vector<MonsterController*> resting_;
};
