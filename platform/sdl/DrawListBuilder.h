#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ReferenceScreen.h"
#include "platform/sdl/DrawItem.h"

class Engine;
class GameObject;
struct Sprite;

// The window as the draw list sees it: its size in pixels and the two scales, world units and
// reference pixels of the interface canvas to window pixels.
struct Viewport {
    static constexpr float kReferenceWidth = ReferenceScreen::kWidth;
    static constexpr float kReferenceHeight = ReferenceScreen::kHeight;
    static constexpr float kReferencePerUnit = ReferenceScreen::kPixelsPerUnit;

    int pixelWidth = ReferenceScreen::kWidth;
    int pixelHeight = ReferenceScreen::kHeight;
    float worldPixelsPerUnit() const;  // the camera's view is 10 units tall
    float canvasScale() const;         // the reference screen fitted into the window

    static Viewport ofSize(int pixelWidth, int pixelHeight) { return {pixelWidth, pixelHeight}; }
};

// Turns the scene into the frame's draw list, in the one draw order of the game:
//   1. sorting layer: Background, Default, Board, Pieces, Effects, UI (unknown names count as
//      Default); interface components (Image, Text) are in the UI layer at order 0;
//   2. order in layer;
//   3. depth: farther (larger z) first;
//   4. scene order: depth first from the roots, parents before children, in creation order;
//      on one object its sprite or image before its text.
// Sizes come from the sprites' own sizes in reference pixels (80 to a world unit).
class DrawListBuilder {
public:
    struct SpriteSize {
        float width = 0.0f;
        float height = 0.0f;
    };
    using SizeLookup = std::function<SpriteSize(const std::string& name)>;

    explicit DrawListBuilder(SizeLookup sizeOf);
    ~DrawListBuilder();
    std::vector<DrawItem> build(Engine& engine, const Viewport& viewport);
    // The same into `list`, reusing its room.
    void build(Engine& engine, const Viewport& viewport, std::vector<DrawItem>& list);

    static int sortingLayerIndex(const std::string& layer);

private:
    struct Placed;
    struct Parts;
    struct Drawables;
    Drawables drawablesOf(const GameObject& obj);
    SpriteSize sizeOf(const Sprite* sprite);
    void addObject(GameObject& obj, std::size_t sequence, Engine& engine, const Viewport& viewport);

    SizeLookup sizeOf_;
    std::unique_ptr<Parts> parts_;  // buffers and lookups kept from frame to frame
};
