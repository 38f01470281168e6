/*
 * Passes when a fresh engine gets through one frame without crashing.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Builds) { Engine e; e.runFrame(); }
