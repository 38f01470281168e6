#pragma once

#include <string>

class AudioSource;

// What the engine asks of a sound device: start and stop sources, one master volume, and the
// music's own level under everything else (ducking under a popup, paused under a full-screen ad).
class AudioService {
public:
    virtual ~AudioService() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    virtual void setMusicGain(float gain) = 0;
    virtual float musicGain() const = 0;
    virtual void setMusicPaused(bool paused) = 0;
    virtual bool musicPaused() const = 0;
    // Once a frame, when the frame is done: volumes follow their sources.
    virtual void endFrame() {}
    // A sound asked for whose clip is still loading starts in a later frame: until then the frames
    // must keep coming.
    virtual bool hasSoundsWaiting() const { return false; }
};
