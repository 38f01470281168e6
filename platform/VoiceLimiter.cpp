#include "platform/VoiceLimiter.h"

#include <algorithm>

#include "platform/AudioClip.h"
#include "platform/Time.h"

void VoiceLimiter::dropEnded(std::vector<Voice>& sounding, double now) {
    std::erase_if(sounding, [this, now](const Voice& v) {
        if (v.endsAt > now + Time::kWaitTolerance) return false;
        clipOf_.erase(v.id);
        return true;
    });
}

VoiceLimiter::Decision VoiceLimiter::start(std::uint64_t voice, const AudioClip& clip, double now) {
    Decision decision;
    if (clip.voices <= 0) {
        decision.voiced = true;
        return decision;
    }
    std::vector<Voice>& sounding = clips_[clip.name];
    dropEnded(sounding, now);
    if (!sounding.empty() && now - sounding.back().startedAt < kMergeSeconds - Time::kWaitTolerance) return decision;

    if (static_cast<int>(sounding.size()) >= clip.voices) {
        decision.retired = sounding.front().id;
        clipOf_.erase(decision.retired);
        sounding.erase(sounding.begin());
    }
    sounding.push_back({voice, now, now + clip.length});
    clipOf_[voice] = clip.name;
    decision.voiced = true;
    return decision;
}

void VoiceLimiter::stopped(std::uint64_t voice) {
    auto it = clipOf_.find(voice);
    if (it == clipOf_.end()) return;
    if (auto clip = clips_.find(it->second); clip != clips_.end())
        std::erase_if(clip->second, [voice](const Voice& v) { return v.id == voice; });
    clipOf_.erase(it);
}

int VoiceLimiter::soundingCopies(const std::string& clip, double now) const {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [now](const Voice& v) { return v.endsAt > now + Time::kWaitTolerance; }));
}
