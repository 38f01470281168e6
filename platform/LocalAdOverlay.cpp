/*
 * Builds the objects that show the local ads once, then switches them on and off to match the ad
 * service. create makes a root that outlives scene changes, hangs the banner strip and the
 * full-screen card under it, and stores pointers to them in the component. sync, run at each late
 * update, reads the service and sets which of them are active. The close button works the other
 * way: its click asks the service to close the interstitial, and a later sync hides the card.
 */
#include "platform/LocalAdOverlay.h"

#include <string>

#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalAdService.h"
#include "platform/ReferenceScreen.h"
#include "platform/Text.h"

namespace {

constexpr float kPixelsPerUnit = ReferenceScreen::kPixelsPerUnit;
// Puts the banner on the bottom edge: its centre is half this height below the middle, raised by
// half the banner's 50 pixels, which is 25.
constexpr float kReferenceHeight = ReferenceScreen::kHeight;
constexpr float kCanvasDepth = -9.0f;  // in front of every scene's interface

GameObject& child(Engine& engine, const std::string& name, GameObject& parent, Vector3 at) {
    GameObject& obj = engine.createObject(name, &parent.transform());
    obj.transform().setLocalPosition(at);
    return obj;
}

Text& label(Engine& engine, const std::string& name, GameObject& parent, Vector3 at, const std::string& text, int size,
            Color color = {}) {
    Text& t = child(engine, name, parent, at).addComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

Image& picture(Engine& engine, const std::string& name, GameObject& parent, Vector3 at, const std::string& sprite) {
    Image& image = child(engine, name, parent, at).addComponent<Image>();
    image.sprite = engine.sprites().get(sprite);
    return image;
}

// Null when the engine has no ad service or one of another type, so callers must check the result.
LocalAdService* service(Engine& engine) { return dynamic_cast<LocalAdService*>(engine.ads()); }

}  // namespace

LocalAdOverlay& LocalAdOverlay::create(Engine& engine) {
    engine.beginBuild();
    GameObject& root = engine.createObject("AdStandIn");
    root.setSurvivesSceneChange(true);
    // Scales the root so that one local unit is one reference pixel; the positions and sizes of
    // the children are given in those pixels.
    root.transform().setLocalScale({1.0f / kPixelsPerUnit, 1.0f / kPixelsPerUnit, 1.0f / kPixelsPerUnit});
    root.transform().setPosition({0.0f, 0.0f, kCanvasDepth});
    auto& overlay = root.addComponent<LocalAdOverlay>();

    // A house ad, plainly a placeholder: nothing here comes from the network.
    GameObject& banner = child(engine, "AdBanner", root, {0.0f, -kReferenceHeight * 0.5f + kBannerHeight * 0.5f, 0.0f});
    auto& strip = banner.addComponent<Image>();
    strip.sprite = engine.sprites().get("AdBanner");
    strip.spansWindowWidth = true;  // as a phone's banner spans its screen
    // No letter under 11 pixels high on a small phone.
    label(engine, "AdBadge", banner, {-205.0f, 0.0f, 0.0f}, "AD", 22, {1.0f, 0.85f, 0.2f, 1.0f});
    label(engine, "AdText", banner, {0.0f, 0.0f, 0.0f}, "Your ad here", 29);
    overlay.banner = &banner;

    // The lower z brings the card in front of the banner, which sits at 0 under the same root.
    GameObject& full = child(engine, "AdInterstitial", root, {0.0f, 0.0f, -1.0f});
    full.addComponent<Image>().color = {0.08f, 0.05f, 0.18f, 1.0f};  // covers the game and takes its presses
    picture(engine, "AdPicture", full, {0.0f, 40.0f, 0.0f}, "AdInterstitial");
    label(engine, "AdBadge", full, {0.0f, 250.0f, 0.0f}, "ADVERTISEMENT", 22, {1.0f, 0.85f, 0.2f, 1.0f});
    // Dark on the light card.
    const Color ink{0.165f, 0.118f, 0.235f, 1.0f};
    label(engine, "AdTitle", full, {0.0f, 60.0f, 0.0f}, "Your ad here", 44, ink);
    label(engine, "AdLine-0", full, {0.0f, 0.0f, 0.0f}, "A house ad of the game:", 29, ink);
    label(engine, "AdLine-1", full, {0.0f, -36.0f, 0.0f}, "a real ad would show here.", 29, ink);
    GameObject& close = child(engine, "AdClose", full, {195.0f, 355.0f, 0.0f});
    close.addComponent<Image>().sprite = engine.sprites().get("ButtonClose");
    close.addComponent<BoxCollider2D>(64.0f, 64.0f);
    // The service is looked up at the click rather than captured, so the handler does nothing if
    // there is no local service by then. The engine is captured by reference and must outlive the
    // button.
    close.addComponent<Button>().onClick = [&engine] {
        if (LocalAdService* ads = service(engine)) ads->closeInterstitial();
    };
    overlay.interstitial = &full;
    overlay.closeButton = &close;
    engine.endBuild();
    overlay.sync();
    return overlay;
}

void LocalAdOverlay::lateUpdate() { sync(); }

void LocalAdOverlay::sync() {
    const LocalAdService* ads = service(gameObject().engine());
    // False without a local service, which hides all three objects below.
    const bool open = ads && ads->isInterstitialShowing();
    if (banner) banner->setActive(ads && ads->isBannerShowing() && !open);
    if (interstitial) interstitial->setActive(open);
    // ads needs no null check of its own here, as open is true only when it is set.
    if (closeButton) closeButton->setActive(open && ads->interstitialCanClose());
}
