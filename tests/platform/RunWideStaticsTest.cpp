/*
 * Checks that static state shared across a run is cleared by its rightful owner or when the last
 * engine ends.
 */
#include <gtest/gtest.h>

#include "platform/CurrentInstance.h"
#include "platform/Engine.h"
#include "platform/RunWideStatics.h"

namespace {

struct Holder {
    static inline CurrentInstance<Holder> Instance;
};

int runCounter = 0;
const RunWideStatics::Registration kResetWithTheRun([] { runCounter = 0; });

}  // namespace

TEST(CurrentInstance, ClearingAnOlderInstanceLeavesTheNewerOne) {
    Holder older;
    Holder newer;
    Holder::Instance = &older;
    Holder::Instance = &newer;
    // Clearing names the instance that is leaving, so an older one cannot wipe out its successor.
    Holder::Instance.clear(&older);
    EXPECT_EQ(Holder::Instance.get(), &newer);
    Holder::Instance.clear(&newer);
    EXPECT_EQ(Holder::Instance.get(), nullptr);
}

TEST(RunWideStatics, TheLastEngineToEndPutsTheRunsStateBack) {
    Holder holder;
    {
        Engine first;
        Holder::Instance = &holder;
        runCounter = 7;
        {
            // Ends while the first engine is alive, so the reset must wait.
            Engine second;  // a tool's engine beside the game's
        }
        EXPECT_EQ(Holder::Instance.get(), &holder);
        EXPECT_EQ(runCounter, 7);
    }
    EXPECT_EQ(Holder::Instance.get(), nullptr);
    EXPECT_EQ(runCounter, 0);
}
