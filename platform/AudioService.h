#pragma once

#include <string>

class AudioSource;

// What the engine asks of a sound device: start and stop sources, and one master volume.
class AudioService {
public:
    virtual ~AudioService() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // A sound asked for whose clip is still loading starts in a later frame: until then the frames
    // must keep coming.
    virtual bool hasSoundsWaiting() const { return false; }
};
