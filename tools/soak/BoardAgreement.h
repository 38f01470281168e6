#pragma once

#include <string>
#include <vector>

class BoardModel;
class MapController;

// The pieces on screen against the board's model, after a rule has run and its events have
// played: each cell holds a piece exactly when the model has one there, of the model's kind,
// colour (or ice layers) and selectability, knowing its own cell; the eggs on screen are the
// ones the model counts. Each difference is one line.
class BoardAgreement {
public:
    static std::vector<std::string> Differences(const MapController& board, const BoardModel& model);
};
