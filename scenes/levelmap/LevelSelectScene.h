#pragma once

class Engine;

// The level map's run-wide state that the game scene writes: the level a win unlocked, and the
// play dialog queued for the map's next visit. The map scene itself reads them.
class LevelSelectScene {
public:
    static constexpr int MAXLEVEL = 120;

    static int NewUnlockedLevel;  // -1: none pending
    static bool needUpdateMoveSquirrelIcon;
    static bool needShowPlayDialog;
    static int QueuedLevel;
    static int QueuedStar;

    // Queues the play dialog of a level, never beyond the last one.
    static void InitPlayDialog(Engine& engine, int level);
    static void Reset();
};
