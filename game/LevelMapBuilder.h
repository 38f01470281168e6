#pragma once

#include "platform/Vector3.h"

class Engine;
class LevelSelectScene;
class MapScroller;

// The level map's layout in world units: the levels climb a winding path from the bottom of the
// map (level 1) to its top (level 120); the view scrolls vertically over it.
struct LevelMapLayout {
    static constexpr float kFirstLevelY = -2.5f;
    static constexpr float kLevelSpacing = 0.86f;
    static constexpr float kPathSwing = 1.6f;    // how far the path winds to either side
    static constexpr float kPathTurn = 0.55f;    // radians of the winding per level
    static constexpr float kButtonSize = 70.0f;  // reference pixels
    static constexpr int kPathDotsBetween = 2;
    // The background scrolls 20 units less than the view over the whole map.
    static constexpr float kMaxBg = 0.0f;
    static constexpr float kMinBg = 20.0f;
    static constexpr int kBackgroundTiles = 3;  // "MapBackground-0" .. "-2", 10 units tall each
    static constexpr float kBackgroundTileHeight = 10.0f;

    static Vector3 LevelPosition(int level);
};

struct LevelMap {
    LevelSelectScene* scene = nullptr;
    MapScroller* scroller = nullptr;
};

// Builds "LevelSelect": the camera with the map controller, the 120 level buttons in one segment,
// the path, the background, the marker, the star total, the back button and the play dialog.
LevelMap buildLevelMapScene(Engine& engine);
