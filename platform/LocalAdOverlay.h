#pragma once

#include "platform/Component.h"

class Engine;
class GameObject;

// Draws the local stand-in's ads: the house banner at the bottom of the screen while the banner
// shows, and the full-screen interstitial while one is open, with its close button once its
// display time has passed. It lives for the whole run, over every scene.
class LocalAdOverlay : public Component {
public:
    static constexpr float kBannerHeight = 50.0f;  // reference pixels, the standard banner's

    GameObject* banner = nullptr;
    GameObject* interstitial = nullptr;
    GameObject* closeButton = nullptr;

    // The overlay's objects on a canvas of their own, in front of everything else.
    static LocalAdOverlay& create(Engine& engine);

    void lateUpdate() override;
    // Brings what shows in line with the service; also right after creation.
    void sync();
};
