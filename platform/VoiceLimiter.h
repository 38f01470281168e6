#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct AudioClip;

// Keeps many copies of one clip from piling up in the mix. A copy started within kMergeSeconds
// of the clip's last one would only make it louder, so it is merged into it (not voiced); past
// the clip's voice limit the oldest copy gives way to the new one. Voices are known by an id
// of the caller's; a voice ends by itself once its clip's length has run.
class VoiceLimiter {
public:
    static constexpr double kMergeSeconds = 0.03;
    static constexpr std::uint64_t kNoVoice = 0;

    struct Decision {
        bool voiced = false;
        std::uint64_t retired = kNoVoice;  // the copy to fade out for the new one, if any
    };

    Decision start(std::uint64_t voice, const AudioClip& clip, double now);
    // A voice stopped before its end (its source went away).
    void stopped(std::uint64_t voice);
    int soundingCopies(const std::string& clip, double now) const;

private:
    struct Voice {
        std::uint64_t id;
        double startedAt;
        double endsAt;
    };
    // The sounding copies of each clip, oldest first; once a clip has been heard its list is kept,
    // so playing allocates nothing after the first few sounds.
    std::unordered_map<std::string, std::vector<Voice>> clips_;
};
