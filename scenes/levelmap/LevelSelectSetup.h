#pragma once

#include <vector>

#include "platform/Script.h"

class SelectLevel;

// One segment of the level map: a group of level buttons, numbered in order when the segment is
// created, from the counter that all segments share.
class LevelSelectSetup : public Script {
public:
    static constexpr int MAXLEVEL = 120;
    static int BtnCounter;

    std::vector<SelectLevel*> ButtonList;

    static void ResetAllValue();
    void start() override;

private:
    Sequence StartLoad();
};
