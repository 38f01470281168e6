/*
 * Decides for each new sound whether it is heard and which older copy must yield. start first
 * drops copies that have run out, then tests for a merge, then applies the limit.
 */
#include "platform/VoiceLimiter.h"

#include <algorithm>

#include "platform/AudioClip.h"
#include "platform/Time.h"

VoiceLimiter::Decision VoiceLimiter::start(std::uint64_t voice, const AudioClip& clip, double now) {
    Decision decision;
    // A clip without a positive limit is voiced but not recorded, so soundingCopies does not count
    // it.
    if (clip.voices <= 0) {
        decision.voiced = true;
        return decision;
    }
    std::vector<Voice>& sounding = clips_[clip.name];
    std::erase_if(sounding, [now](const Voice& v) { return v.endsAt <= now + Time::kWaitTolerance; });
    // Merged copies are not recorded, so they don't extend the window: of starts at 0, 0.02 and
    // 0.04 s only the second is merged.
    if (!sounding.empty() && now - sounding.back().startedAt < kMergeSeconds - Time::kWaitTolerance) return decision;

    if (static_cast<int>(sounding.size()) >= clip.voices) {
        decision.retired = sounding.front().id;
        sounding.erase(sounding.begin());
    }
    sounding.push_back({voice, now, now + clip.length});
    decision.voiced = true;
    return decision;
}

void VoiceLimiter::stopped(std::uint64_t voice) {
    for (auto& [name, sounding] : clips_)
        if (std::erase_if(sounding, [voice](const Voice& v) { return v.id == voice; }) > 0) return;
}

int VoiceLimiter::soundingCopies(const std::string& clip, double now) const {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [now](const Voice& v) { return v.endsAt > now + Time::kWaitTolerance; }));
}
