#pragma once

class Engine;

// Keeps the music under what the player is looking at: about 10 dB down while a popup shows, and
// paused while the game stands still under a full-screen ad (faded to silence first, so the
// pause does not click), coming back after it. The changes glide, never jump.
class MusicDucker {
public:
    static constexpr float DUCK_DB = -10.0f;
    static constexpr float DUCK_SECONDS = 0.25f;     // from full down to the duck
    static constexpr float RETURN_SECONDS = 0.5f;    // from silence back to full
    static constexpr float SILENCE_SECONDS = 0.05f;  // from full to silence, before a pause

    // Once a frame.
    void Step(Engine& engine);
    float Gain() const { return gain_; }
    static float DuckGain();

private:
    float gain_ = 1.0f;
};
