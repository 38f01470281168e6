/*
 * Checks, with tables of cases, how many pixels a canvas gets per point and when a player is asked
 * to turn the phone. The functions take plain numbers, so no window is opened, and a failure names
 * its row through the trace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "window/PhoneScreen.h"

// The screen's ratio is cut to 2, then to what a million pixels allow, but that second cut stops
// at 1: 1920 x 1080 would come to 0.69 and stays at 1. For 390 x 844 it gives about 1.74. Zero or
// NaN counts as 1.
TEST(PhoneScreen, TheCanvasDrawsAtMostTwoPixelsAPointAndAMillionInAllAndSoftwareOne) {
    struct Case {
        const char* what;
        double screen;
        double width;
        double height;
        bool software;
        double canvas;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c :
         {Case{"a small 2x phone", 2.0, 320, 568, false, 2.0},
          Case{"a 360 x 740 2x phone: just under a million", 2.0, 360, 740, false, std::sqrt(1e6 / (360 * 740))},
          Case{"a 390 x 844 3x phone", 3.0, 390, 844, false, std::sqrt(1e6 / (390 * 844))},
          Case{"a 1.5x screen", 1.5, 320, 568, false, 1.5},
          Case{"a big desktop window keeps a pixel a point", 1.0, 1920, 1080, false, 1.0},
          Case{"a zoomed-out page", 0.8, 500, 800, false, 0.8}, Case{"software drawing", 3.0, 390, 844, true, 1.0},
          Case{"no size yet", 3.0, 0, 0, false, 2.0}, Case{"no ratio", 0.0, 390, 844, false, 1.0},
          Case{"a broken ratio", nan, 390, 844, false, 1.0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(PhoneScreen::CanvasPixelRatio(c.screen, c.width, c.height, c.software), c.canvas);
    }
}

// Touch, a width above the height and a low height must all hold: 844 x 390 asks, 1024 x 768 does
// not.
TEST(PhoneScreen, OnlyAPhoneHeldSidewaysAsksToBeTurned) {
    struct Case {
        const char* what;
        bool touch;
        double width;
        double height;
        bool asks;
    };
    for (const Case& c :
         {Case{"a phone held sideways", true, 844, 390, true},
          Case{"a small phone held sideways", true, 740, 360, true}, Case{"a phone upright", true, 390, 844, false},
          Case{"a square window on a touch screen", true, 500, 500, false},
          Case{"a tablet held sideways: its cells are big enough", true, 1024, 768, false},
          Case{"a short desktop window", false, 844, 390, false},
          Case{"a wide desktop window", false, 1280, 720, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PhoneScreen::AsksToTurn(c.touch, c.width, c.height), c.asks);
    }
}
