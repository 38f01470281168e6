#include "platform/sdl/DrawListBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "platform/CanvasLayout.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/WorldCanvas.h"

namespace {

constexpr std::array<const char*, 6> kSortingLayers = {"Background", "Default", "Board", "Pieces", "Effects", "UI"};
constexpr int kDefaultLayer = 1;
constexpr int kInterfaceLayer = 5;

// A picture grown by an animation is rasterised larger, so it stays sharp at its largest size,
// in a few steps so an animation does not rasterise it anew every frame.
float rasterStep(float relativeScale) {
    if (relativeScale <= 1.25f) return 1.0f;
    if (relativeScale <= 2.5f) return 2.0f;
    return 4.0f;
}

int rasterPixels(float size) { return std::max(1, static_cast<int>(std::ceil(size - 0.01f))); }

Transform& rootOf(Transform& t) {
    Transform* root = &t;
    while (root->parent()) root = root->parent();
    return *root;
}

bool visible(const Color& c) { return c.a > 0.0f; }

// A world clip in window pixels; the window's y runs down.
void applyClip(DrawItem& item, const ClipRect* clip, Engine& engine, const Viewport& view) {
    if (!clip) return;
    const ClipRect::WorldRect r = clip->worldRect();
    const float ppu = view.worldPixelsPerUnit();
    const Vector3& camera = engine.camera().position();
    item.clipped = true;
    item.clipX = static_cast<float>(view.pixelWidth) * 0.5f + (r.minX - camera.x) * ppu;
    item.clipY = static_cast<float>(view.pixelHeight) * 0.5f - (r.maxY - camera.y) * ppu;
    item.clipWidth = (r.maxX - r.minX) * ppu;
    item.clipHeight = (r.maxY - r.minY) * ppu;
}

}  // namespace

float Viewport::worldPixelsPerUnit() const { return static_cast<float>(pixelHeight) / Camera::kViewHeight; }

float Viewport::canvasScale() const {
    return CanvasLayout::Scale(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
}

int DrawListBuilder::sortingLayerIndex(const std::string& layer) {
    for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
        if (layer == kSortingLayers[i]) return static_cast<int>(i);
    return kDefaultLayer;
}

struct DrawListBuilder::Placed {
    int layer = 0;
    int order = 0;
    float depth = 0.0f;
    std::size_t sequence = 0;
    std::size_t index = 0;  // of its item in the frame's items
};

struct DrawListBuilder::Drawables {
    SpriteRenderer* sprite = nullptr;
    LineRenderer* line = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

// The list is built every frame, idle or not, so what it looks up is kept: which component types
// draw (asked once a type), the sorting layers' indices, and the buffers.
struct DrawListBuilder::Parts {
    enum class Kind : std::uint8_t { Unknown, None, Sprite, Line, Image, Text };
    std::vector<Kind> kindsById;                                      // by the component's type id
    std::vector<std::pair<const std::type_info*, Kind>> kindsByType;  // components without an id
    std::vector<std::pair<std::string, int>> layers;
    std::vector<Placed> placed;  // sorted: small keys, not the items themselves
    std::vector<DrawItem> items;
    std::vector<GameObject*> order;
    std::unordered_map<const Sprite*, SpriteSize> sizes;

    static Kind castKind(Component* c) {
        if (dynamic_cast<SpriteRenderer*>(c)) return Kind::Sprite;
        if (dynamic_cast<LineRenderer*>(c)) return Kind::Line;
        if (dynamic_cast<Image*>(c)) return Kind::Image;
        if (dynamic_cast<Text*>(c)) return Kind::Text;
        return Kind::None;
    }

    Kind kindOf(Component* c) {
        if (const std::uint32_t id = c->typeId(); id != 0) {
            if (id >= kindsById.size()) kindsById.resize(id + 1, Kind::Unknown);
            if (kindsById[id] == Kind::Unknown) kindsById[id] = castKind(c);
            return kindsById[id];
        }
        const std::type_info* type = &typeid(*c);
        for (const auto& [known, kind] : kindsByType)
            if (known == type) return kind;
        kindsByType.emplace_back(type, castKind(c));
        return kindsByType.back().second;
    }

    int layerOf(const std::string& name) {
        for (const auto& [known, index] : layers)
            if (known == name) return index;
        layers.emplace_back(name, sortingLayerIndex(name));
        return layers.back().second;
    }
};

DrawListBuilder::DrawListBuilder(SizeLookup sizeOf) : sizeOf_(std::move(sizeOf)), parts_(std::make_unique<Parts>()) {}
DrawListBuilder::~DrawListBuilder() = default;

// A sprite's size never changes in a run; it is asked by name once.
DrawListBuilder::SpriteSize DrawListBuilder::sizeOf(const Sprite* sprite) {
    auto [it, fresh] = parts_->sizes.try_emplace(sprite);
    if (fresh) it->second = sizeOf_(sprite->name);
    return it->second;
}

DrawListBuilder::Drawables DrawListBuilder::drawablesOf(const GameObject& obj) {
    Drawables d;
    for (const auto& c : obj.components()) {
        switch (parts_->kindOf(c.get())) {
        case Parts::Kind::Sprite:
            if (!d.sprite) d.sprite = static_cast<SpriteRenderer*>(c.get());
            break;
        case Parts::Kind::Line:
            if (!d.line) d.line = static_cast<LineRenderer*>(c.get());
            break;
        case Parts::Kind::Image:
            if (!d.image) d.image = static_cast<Image*>(c.get());
            break;
        case Parts::Kind::Text:
            if (!d.text) d.text = static_cast<Text*>(c.get());
            break;
        case Parts::Kind::None:
        case Parts::Kind::Unknown:
            break;
        }
    }
    return d;
}

namespace {

// Where an object of the world is on screen, and its scale and turn.
struct Pose {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;  // multiplies a size in reference pixels into window pixels
    float scaleY = 1.0f;
    float relativeX = 1.0f;  // the object's own scale (relative to its canvas on the interface)
    float relativeY = 1.0f;
    float angle = 0.0f;
    float depth = 0.0f;
};

Pose worldPose(Transform& t, Engine& engine, const Viewport& view) {
    const float ppu = view.worldPixelsPerUnit();
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    const Vector3& camera = engine.camera().position();
    Pose pose;
    pose.x = static_cast<float>(view.pixelWidth) * 0.5f + (p.x - camera.x) * ppu;
    pose.y = static_cast<float>(view.pixelHeight) * 0.5f - (p.y - camera.y) * ppu;
    pose.relativeX = s.x;
    pose.relativeY = s.y;
    pose.scaleX = s.x * ppu / Viewport::kReferencePerUnit;
    pose.scaleY = s.y * ppu / Viewport::kReferencePerUnit;
    pose.angle = -t.eulerAngles().z;
    pose.depth = p.z;
    return pose;
}

float edgeShift(const Transform& t, const Viewport& view) {
    return CanvasLayout::EdgeShift(t, static_cast<float>(view.pixelWidth), static_cast<float>(view.pixelHeight));
}

// Interface objects are laid out in reference pixels of their canvas (the root they hang under);
// the reference screen is fitted into the window and centred.
// A canvas that stands in the world is placed by the world camera instead, at the world's scale.
Pose canvasPose(Transform& t, Engine& engine, const Viewport& view) {
    Transform& root = rootOf(t);
    const Vector3 origin = root.position();
    const Vector3 rootScale = root.localScale();
    const float unitX = rootScale.x != 0.0f ? rootScale.x : 1.0f;
    const float unitY = rootScale.y != 0.0f ? rootScale.y : 1.0f;
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    const bool inWorld = root.gameObject().getComponent<WorldCanvas>() != nullptr;
    const float k = inWorld ? view.worldPixelsPerUnit() / Viewport::kReferencePerUnit : view.canvasScale();
    Pose pose;
    if (inWorld) {
        const Vector3& camera = engine.camera().position();
        pose.x = static_cast<float>(view.pixelWidth) * 0.5f + (p.x - camera.x) * view.worldPixelsPerUnit();
        pose.y = static_cast<float>(view.pixelHeight) * 0.5f - (p.y - camera.y) * view.worldPixelsPerUnit();
    } else {
        pose.x = static_cast<float>(view.pixelWidth) * 0.5f + (p.x - origin.x) / unitX * k;
        pose.y = static_cast<float>(view.pixelHeight) * 0.5f - ((p.y - origin.y) / unitY + edgeShift(t, view)) * k;
    }
    pose.relativeX = s.x / unitX;
    pose.relativeY = s.y / unitY;
    pose.scaleX = pose.relativeX * k;
    pose.scaleY = pose.relativeY * k;
    pose.angle = -t.eulerAngles().z;
    pose.depth = p.z;
    return pose;
}

// A sprite of size `size` (reference pixels) placed with `pose`; false when it has no area.
bool placeSprite(DrawItem& item, const Pose& pose, DrawListBuilder::SpriteSize size) {
    item.x = pose.x;
    item.y = pose.y;
    item.width = std::abs(size.width * pose.scaleX);
    item.height = std::abs(size.height * pose.scaleY);
    item.flipX = pose.scaleX < 0.0f;
    item.flipY = pose.scaleY < 0.0f;
    item.angle = pose.angle;
    if (item.width < 0.01f || item.height < 0.01f) return false;
    const float step = rasterStep(std::max(std::abs(pose.relativeX), std::abs(pose.relativeY)));
    const float restX = std::abs(pose.scaleX / (pose.relativeX != 0.0f ? pose.relativeX : 1.0f));
    const float restY = std::abs(pose.scaleY / (pose.relativeY != 0.0f ? pose.relativeY : 1.0f));
    item.rasterWidth = rasterPixels(size.width * restX * step);
    item.rasterHeight = rasterPixels(size.height * restY * step);
    return true;
}

// A picture of at least the whole reference screen, standing at its centre, is a backdrop: on a
// window of another shape it covers the whole window, keeping its proportions, so no band of an
// empty window shows beside or above it.
bool coverIfBackdrop(DrawItem& item, DrawListBuilder::SpriteSize size, const Pose& pose, const Viewport& view) {
    if (size.width < Viewport::kReferenceWidth || size.height < Viewport::kReferenceHeight) return false;
    const float centreX = static_cast<float>(view.pixelWidth) * 0.5f;
    const float centreY = static_cast<float>(view.pixelHeight) * 0.5f;
    if (std::abs(pose.x - centreX) > 0.5f || std::abs(pose.y - centreY) > 0.5f || pose.angle != 0.0f) return false;
    const float cover =
        std::max(static_cast<float>(view.pixelWidth) / size.width, static_cast<float>(view.pixelHeight) / size.height);
    if (item.width >= size.width * cover - 0.5f && item.height >= size.height * cover - 0.5f) return true;
    item.width = size.width * cover;
    item.height = size.height * cover;
    item.rasterWidth = rasterPixels(item.width);
    item.rasterHeight = rasterPixels(item.height);
    return true;
}

// A backdrop reaching past the window is drawn, and rasterised, only where the window shows it:
// a wide picture on a narrow phone costs no more than its visible part.
void cropToWindow(DrawItem& item, const Viewport& view) {
    if (item.angle != 0.0f || item.flipX || item.flipY || item.width <= 0.0f || item.height <= 0.0f) return;
    const float left = item.x - item.width * 0.5f;
    const float top = item.y - item.height * 0.5f;
    const float x0 = std::max(0.0f, left);
    const float y0 = std::max(0.0f, top);
    const float x1 = std::min(static_cast<float>(view.pixelWidth), left + item.width);
    const float y1 = std::min(static_cast<float>(view.pixelHeight), top + item.height);
    if (x1 <= x0 || y1 <= y0) return;
    if (x0 <= left + 0.5f && y0 <= top + 0.5f && x1 >= left + item.width - 0.5f && y1 >= top + item.height - 0.5f)
        return;
    const float pixelsX = static_cast<float>(item.rasterWidth) / item.width;
    const float pixelsY = static_cast<float>(item.rasterHeight) / item.height;
    item.cropLeft = (x0 - left) / item.width;
    item.cropRight = (x1 - left) / item.width;
    item.cropTop = (y0 - top) / item.height;
    item.cropBottom = (y1 - top) / item.height;
    item.x = (x0 + x1) * 0.5f;
    item.y = (y0 + y1) * 0.5f;
    item.width = x1 - x0;
    item.height = y1 - y0;
    item.rasterWidth = rasterPixels(item.width * pixelsX);
    item.rasterHeight = rasterPixels(item.height * pixelsY);
}

// A backdrop of the world: centred on the window, covering it, in its own proportions.
void coverWindow(DrawItem& item, DrawListBuilder::SpriteSize size, const Viewport& view) {
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    const float cover =
        std::max(static_cast<float>(view.pixelWidth) / size.width, static_cast<float>(view.pixelHeight) / size.height);
    item.x = static_cast<float>(view.pixelWidth) * 0.5f;
    item.y = static_cast<float>(view.pixelHeight) * 0.5f;
    item.angle = 0.0f;
    item.flipX = item.flipY = false;
    item.width = size.width * cover;
    item.height = size.height * cover;
    item.rasterWidth = rasterPixels(item.width);
    item.rasterHeight = rasterPixels(item.height);
}

// A bar keeps its place and height and stretches across the window; its raster keeps the
// picture's own proportions, which a picture that changes only downwards does not show.
void spanWindowWidth(DrawItem& item, const Viewport& view) {
    item.x = static_cast<float>(view.pixelWidth) * 0.5f;
    item.width = static_cast<float>(view.pixelWidth);
}

}  // namespace

std::vector<DrawItem> DrawListBuilder::build(Engine& engine, const Viewport& viewport) {
    std::vector<DrawItem> list;
    build(engine, viewport, list);
    return list;
}

void DrawListBuilder::build(Engine& engine, const Viewport& viewport, std::vector<DrawItem>& list) {
    std::vector<Placed>& placed = parts_->placed;
    placed.clear();
    parts_->items.clear();
    std::size_t sequence = 0;
    engine.sceneOrder(parts_->order);
    for (GameObject* obj : parts_->order)
        if (obj->activeInHierarchy()) addObject(*obj, sequence++, engine, viewport);
    // The scene order breaks every tie, so the order is total and needs no stable sort.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    list.resize(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) list[i] = std::move(parts_->items[placed[i].index]);
}

void DrawListBuilder::addObject(GameObject& obj, std::size_t sequence, Engine& engine, const Viewport& viewport) {
    const Drawables d = drawablesOf(obj);
    if (!d.sprite && !d.line && !d.image && !d.text) return;
    Transform& t = obj.transform();
    auto push = [&](int layer, int order, float depth, DrawItem&& item) {
        item.objectId = obj.id();
        parts_->placed.push_back({layer, order, depth, sequence, parts_->items.size()});
        parts_->items.push_back(std::move(item));
    };

    const bool inWorld = (d.sprite && d.sprite->isEnabledInScene()) || (d.line && d.line->isEnabledInScene());
    const ClipRect* clip = inWorld ? ClipRect::of(obj) : nullptr;

    if (auto* sr = d.sprite; sr && sr->isEnabledInScene() && sr->sprite && visible(sr->color)) {
        const Pose pose = worldPose(t, engine, viewport);
        DrawItem item;
        item.name = sr->sprite->name;
        item.color = sr->color;
        applyClip(item, clip, engine, viewport);
        const SpriteSize size = sizeOf(sr->sprite);
        if (placeSprite(item, pose, size)) {
            if (sr->coversWindow) {
                coverWindow(item, size, viewport);
                cropToWindow(item, viewport);
            }
            push(parts_->layerOf(sr->sortingLayer), sr->sortingOrder, pose.depth, std::move(item));
        }
    }

    if (auto* line = d.line; line && line->isEnabledInScene() && line->texture && visible(line->color)) {
        const float ppu = viewport.worldPixelsPerUnit();
        const Vector3& camera = engine.camera().position();
        auto toScreen = [&](const Vector3& p) {
            return std::pair{static_cast<float>(viewport.pixelWidth) * 0.5f + (p.x - camera.x) * ppu,
                             static_cast<float>(viewport.pixelHeight) * 0.5f - (p.y - camera.y) * ppu};
        };
        DrawItem item;
        item.kind = DrawItem::Kind::Line;
        item.name = line->texture->name;
        item.color = line->color;
        applyClip(item, clip, engine, viewport);
        std::tie(item.x, item.y) = toScreen(line->points[0]);
        std::tie(item.endX, item.endY) = toScreen(line->points[1]);
        item.width = line->width * ppu;
        item.u0 = line->textureOffsetX;
        item.u1 = line->textureOffsetX + line->textureScaleX;
        item.v0 = line->textureOffsetY;
        item.v1 = line->textureOffsetY + line->textureScaleY;
        const SpriteSize size = sizeOf(line->texture);
        item.rasterHeight = rasterPixels(item.width);
        item.rasterWidth = rasterPixels(size.height > 0.0f ? item.width * size.width / size.height : item.width);
        if (item.width >= 0.01f)
            push(parts_->layerOf(line->sortingLayer), line->sortingOrder, line->points[0].z, std::move(item));
    }

    auto* image = d.image;
    auto* text = d.text;
    if (!(image && image->isEnabledInScene()) && !(text && text->isEnabledInScene())) return;
    const Pose pose = canvasPose(t, engine, viewport);

    if (image && image->isEnabledInScene() && visible(image->color)) {
        DrawItem item;
        item.color = image->color;
        item.onCanvas = true;
        if (!image->sprite) {
            // An image without a picture is a plain colour over the whole window (a shade).
            item.kind = DrawItem::Kind::Fill;
            item.x = static_cast<float>(viewport.pixelWidth) * 0.5f;
            item.y = static_cast<float>(viewport.pixelHeight) * 0.5f;
            item.width = static_cast<float>(viewport.pixelWidth);
            item.height = static_cast<float>(viewport.pixelHeight);
            push(kInterfaceLayer, 0, pose.depth, std::move(item));
        } else {
            item.name = image->sprite->name;
            const SpriteSize size = sizeOf(image->sprite);
            if (placeSprite(item, pose, size)) {
                if (coverIfBackdrop(item, size, pose, viewport)) cropToWindow(item, viewport);
                if (image->spansWindowWidth) spanWindowWidth(item, viewport);
                push(kInterfaceLayer, 0, pose.depth, std::move(item));
            }
        }
    }

    if (text && text->isEnabledInScene() && !text->text.empty() && visible(text->color)) {
        const float relative = std::max(std::abs(pose.relativeX), std::abs(pose.relativeY));
        if (relative < 0.01f) return;
        const float step = rasterStep(relative);
        const float rest = pose.scaleX / (pose.relativeX != 0.0f ? pose.relativeX : 1.0f);
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.onCanvas = true;
        item.name = text->text;
        item.color = text->color;
        item.x = pose.x;
        item.y = pose.y;
        item.angle = pose.angle;
        item.rasterHeight =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(text->fontSize) * std::abs(rest) * step)));
        if (text->wrapWidth > 0)
            item.rasterWidth =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(text->wrapWidth) * std::abs(rest) * step)));
        item.scaleX = std::abs(pose.relativeX) / step;
        item.scaleY = std::abs(pose.relativeY) / step;
        push(kInterfaceLayer, 0, pose.depth, std::move(item));
    }
}
