#include <gtest/gtest.h>

#include <map>
#include <string>

#include "audio/AudioManager.h"
#include "platform/HeadlessAudio.h"
#include "support/FlowGame.h"

namespace {

// Five moves to collect three blue monsters; the top row starts with three of them, so the win
// leaves four moves for the bonus phase, whose stars blast the board in bursts.
LevelSpec bonusLevel() {
    LevelSpec spec;
    spec.limit = -1;  // 5 moves after the allowance
    spec.objectives = {3, 0, 0, 0, 0, 0, 0, 0, 0};
    spec.grid = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                 "62 63 62 63 62 63", "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62"};
    return spec;
}

// The game asks for every sound as before (the dump lists them all); the mix sounds each clip in
// at most its number of copies at any moment.
TEST(VoiceLimitInPlay, TheBonusPhaseKeepsEachClipWithinItsCopies) {
    FlowGame game(bonusLevel());
    game.runUntilStarted();
    HeadlessAudio& audio = *game.engine().headlessAudio();
    audio.clear();
    game.session().drag({{0, 0}, {0, 1}, {0, 2}});

    const AudioManager& clips = *AudioManager::GetInstance();
    std::map<std::string, int> most;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        game.frame();
        const double now = game.engine().shownTime();
        for (const AudioClip* clip : {clips.sfxBlast, clips.sfxBomb})
            most[clip->name] = std::max(most[clip->name], audio.soundingCopies(clip->name, now));
    }
    ASSERT_EQ(game.play().result, GameplayController::Result::Won);
    ASSERT_TRUE(FlowGame::showing(game.flow().WinPopup)) << "the bonus phase is over";
    EXPECT_GE(most["sfxBlast"], 2) << "the pops of a chain overlap";
    EXPECT_LE(most["sfxBlast"], clips.sfxBlast->voices);
    EXPECT_LE(most["sfxBomb"], clips.sfxBomb->voices);

    int asked = 0;
    int voiced = 0;
    for (const auto& played : audio.played()) {
        if (played.clip != "sfxBlast") continue;
        ++asked;
        voiced += played.voiced;
    }
    EXPECT_GT(asked, voiced) << "pops of one burst sound as one";
    EXPECT_GT(voiced, 0);
}

}  // namespace
