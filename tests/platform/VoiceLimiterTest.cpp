#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/VoiceLimiter.h"

namespace {

// A pop of a third of a second that may sound three times at once.
const AudioClip kPop{.name = "pop", .length = 0.35f, .voices = 3};

struct Start {
    double at;
    bool voiced;
    std::uint64_t retired = VoiceLimiter::kNoVoice;
};

struct LimitCase {
    const char* label;
    std::vector<Start> starts;  // voice i + 1 starts at starts[i].at
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class VoiceLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(VoiceLimit, DecidesEachStart) {
    VoiceLimiter limiter;
    const LimitCase& c = GetParam();
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
        const Start& s = c.starts[i];
        const auto decision = limiter.start(i + 1, kPop, s.at);
        EXPECT_EQ(decision.voiced, s.voiced) << "start " << i + 1 << " at " << s.at;
        EXPECT_EQ(decision.retired, s.retired) << "start " << i + 1 << " at " << s.at;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, VoiceLimit,
    ::testing::Values(
        // Nine copies in one frame (a bomb's area) sound as one.
        LimitCase{"SameFrameMerges", {{0.0, true}, {0.0, false}, {0.0, false}, {0.0, false}}},
        // One frame later (17 ms) is within the merge window; two frames (33 ms) is not.
        LimitCase{"WithinThirtyMillisecondsMerges", {{0.0, true}, {1.0 / 60, false}, {2.0 / 60, true}}},
        // A chain's pops every 50 ms: the fourth takes the place of the first, and so on.
        LimitCase{"PastTheLimitTheOldestGivesWay",
                  {{0.0, true}, {0.05, true}, {0.10, true}, {0.15, true, 1}, {0.20, true, 2}}},
        // A copy that has run its length is gone and leaves its place free.
        LimitCase{"EndedCopiesFreeTheirPlace", {{0.0, true}, {0.1, true}, {0.2, true}, {0.36, true}}},
        // A merged start takes no place: the next one a little later still finds room.
        LimitCase{"MergedStartsTakeNoPlace", {{0.0, true}, {0.01, false}, {0.05, true}, {0.06, false}, {0.1, true}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(VoiceLimiter, AStoppedCopyLeavesItsPlaceAndOtherClipsCountApart) {
    VoiceLimiter limiter;
    const AudioClip chime{.name = "chime", .length = 1.0f, .voices = 1};
    ASSERT_TRUE(limiter.start(1, chime, 0.0).voiced);
    EXPECT_EQ(limiter.start(2, chime, 0.1).retired, 1u) << "one voice: the newer takes it";
    limiter.stopped(2);
    EXPECT_EQ(limiter.soundingCopies("chime", 0.2), 0);
    EXPECT_EQ(limiter.start(3, chime, 0.2).retired, VoiceLimiter::kNoVoice);

    EXPECT_TRUE(limiter.start(4, kPop, 0.2).voiced) << "a pop is no copy of the chime";
    EXPECT_EQ(limiter.soundingCopies("chime", 0.2), 1);
}

TEST(VoiceLimiter, AClipWithoutALimitIsAlwaysVoiced) {
    VoiceLimiter limiter;
    const AudioClip music{.name = "music", .length = 60.0f, .bus = AudioClip::Bus::Music};
    for (std::uint64_t v = 1; v <= 5; ++v) EXPECT_TRUE(limiter.start(v, music, 0.0).voiced);
}

}  // namespace
