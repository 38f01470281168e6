/*
 * Finds the buttons a player could press at this moment and tells which one lies under a screen
 * point. reachable() gathers the usable buttons and the shades in one pass over the scene, then
 * drops the buttons that a shade covers. The other lookups all work on its result, so they agree
 * on what can be pressed. Interface buttons are measured on their canvas, world buttons through
 * the camera.
 */
#include "sim/ButtonFinder.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ReferenceScreen.h"

namespace {

constexpr float kReferenceWidth = ReferenceScreen::kWidth;
constexpr float kReferenceHeight = ReferenceScreen::kHeight;

struct Drawn {
    GameObject* obj;
    // The depth is the object's world z, and the sequence its place in the scene's order, which
    // settles equal depths.
    float depth;
    std::size_t sequence;
};

// The interface's draw order: farther first, then the scene's order.
bool drawnBefore(const Drawn& a, const Drawn& b) {
    // An object at z 5 is drawn before one at z 2, and so lies behind it.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.sequence < b.sequence;
}

// Climbs to the topmost ancestor, which is taken as the canvas; an object without a parent is its
// own root.
Transform& rootOf(Transform& t) {
    Transform* root = &t;
    while (root->parent()) root = root->parent();
    return *root;
}

float canvasScale(const Camera& camera) {
    // The smaller ratio keeps the whole reference area on the screen: one twice as wide and three
    // times as high as the reference gives a scale of 2.
    return std::min(static_cast<float>(camera.screenWidth()) / kReferenceWidth,
                    static_cast<float>(camera.screenHeight()) / kReferenceHeight);
}

// Where an object stands on its canvas, in reference pixels from the screen's centre.
Vector3 onCanvas(Transform& t) {
    Transform& root = rootOf(t);
    const Vector3 p = t.position() - root.position();
    const Vector3 s = root.localScale();
    // With a root scale of 0.01, an offset of 2 world units is 200 reference pixels. An axis
    // scaled to zero keeps its raw offset, which avoids a division by zero.
    return {s.x != 0.0f ? p.x / s.x : p.x, s.y != 0.0f ? p.y / s.y : p.y, 0.0f};
}

// An interface button (a picture on a canvas) is placed on its canvas; a button of the world (a
// sprite, as the map's level buttons) through the camera.
bool isInterface(const GameObject& obj) { return obj.getComponent<Image>() != nullptr; }

bool onScreen(Engine& engine, GameObject& obj) {
    Transform& t = obj.transform();
    const Vector3 scale = t.lossyScale();
    // The scale includes that of the parents, so a button inside a collapsed panel is ruled out
    // too.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    if (isInterface(obj)) {
        const Vector3 at = onCanvas(t);
        // Only the centre is tested: a button partly over the edge still counts while its centre
        // is inside.
        return std::fabs(at.x) <= kReferenceWidth * 0.5f && std::fabs(at.y) <= kReferenceHeight * 0.5f;
    }
    const Camera& camera = engine.camera();
    const Vector3 at = camera.worldToScreen(t.position());
    return at.x >= 0.0f && at.x <= static_cast<float>(camera.screenWidth()) && at.y >= 0.0f &&
           at.y <= static_cast<float>(camera.screenHeight());
}

bool isShade(const GameObject& obj) {
    const Image* image = obj.getComponent<Image>();
    // A shade is a plain colour with no sprite that is at least partly visible. Its size is not
    // looked at: it is taken to cover everything drawn before it.
    return image && image->isEnabledInScene() && image->sprite == nullptr && image->color.a > 0.0f;
}

}  // namespace

std::vector<Button*> ButtonFinder::reachable(Engine& engine) {
    std::vector<Drawn> buttons;
    std::vector<Drawn> shades;
    std::size_t sequence = 0;
    for (GameObject* obj : engine.sceneOrder()) {
        // Counted before anything is skipped, so buttons and shades share the same numbering.
        ++sequence;
        if (!obj->activeInHierarchy() || obj->isMarkedForDestroy()) continue;
        const Drawn drawn{obj, obj->transform().position().z, sequence};
        if (isShade(*obj)) shades.push_back(drawn);
        const Button* button = obj->getComponent<Button>();
        if (button && button->interactable && button->onClick && onScreen(engine, *obj)) buttons.push_back(drawn);
    }
    std::vector<Button*> found;
    for (const Drawn& b : buttons) {
        // The world is drawn before all of the interface: any shade covers it.
        const bool world = !isInterface(*b.obj);
        // An object is never drawn before itself, so a button that is also a shade does not cover
        // itself.
        const bool covered = std::any_of(shades.begin(), shades.end(),
                                         [&b, world](const Drawn& shade) { return world || drawnBefore(b, shade); });
        if (!covered) found.push_back(b.obj->getComponent<Button>());
    }
    return found;
}

std::vector<std::string> ButtonFinder::reachableNames(Engine& engine) {
    std::vector<std::string> names;
    for (Button* b : reachable(engine)) names.push_back(b->gameObject().name());
    return names;
}

Button* ButtonFinder::reachableNamed(Engine& engine, const std::string& name) {
    // When several buttons share a name, the first in scene order wins.
    for (Button* b : reachable(engine))
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

Button* ButtonFinder::at(Engine& engine, const Vector3& screen) {
    const Camera& camera = engine.camera();
    const float k = canvasScale(camera);
    // Moves the origin to the screen's centre and removes the canvas scale: at x 1000 on a screen
    // 1600 wide with a scale of 2, the result is 100.
    const Vector3 reference{(screen.x - static_cast<float>(camera.screenWidth()) * 0.5f) / k,
                            (screen.y - static_cast<float>(camera.screenHeight()) * 0.5f) / k, 0.0f};
    Button* front = nullptr;
    for (Button* b : reachable(engine)) {
        if (!isInterface(b->gameObject())) continue;  // the world's buttons take their presses themselves
        Transform& root = rootOf(b->transform());
        const Vector3 s = root.localScale();
        // The reverse of onCanvas(): the point is scaled by the root and moved to it, because the
        // collider is tested in world coordinates. This is done for each button, as their roots
        // may differ.
        const Vector3 world = root.position() + Vector3{reference.x * s.x, reference.y * s.y, 0.0f};
        const auto* area = b->gameObject().getComponent<BoxCollider2D>();
        if (area && area->containsPoint(world.x, world.y)) front = b;  // later in the list is drawn in front
    }
    return front;
}
