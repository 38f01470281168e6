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

    // A won level's three stars stand on its button's rim, on its lower side, where the rim is
    // farthest from the buttons before and after it: the path winds, so that side varies.
    static constexpr float kStarRimRadius = 0.52f;  // world units from the button's centre: half out over its rim
    static constexpr float kStarSpread = 0.5f;      // radians along the rim between stars
    static constexpr float kStarScale = 0.8f;

    static Vector3 LevelPosition(int level);
    // Where star 0, 1 or 2 (left to right on the lower rim) stands, from the button's centre.
    static Vector3 StarOffset(int level, int star);
};

struct LevelMap {
    LevelSelectScene* scene = nullptr;
    MapScroller* scroller = nullptr;
};

// Builds "LevelSelect": the camera with the map controller, the 120 level buttons in one segment,
// the path, the background, the marker, the star total, the back button and the play dialog.
LevelMap buildLevelMapScene(Engine& engine);
