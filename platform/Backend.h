#pragma once

class Engine;
class Input;

// What differs between running in a window and running headless: where input comes from, how
// long a frame lasts, and whether anything is drawn.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds device events into the input queue; false once the user has closed the game.
    virtual bool pollEvents(Input& input) = 0;
    virtual double frameSeconds() = 0;
    virtual void render(Engine& engine) = 0;
    virtual void present() = 0;
    // Frames a still screen has waited through since the last frame, to be made up unseen before the
    // next one; the time they stand for is not in the next frameSeconds().
    virtual int takeWaitedFrames() { return 0; }
};
