#pragma once

#include <vector>

#include "board/BoardModel.h"
#include "platform/Script.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

class GameObject;
class GameplayController;

// The chain the game would play itself, shown to a player who has stopped: after some idle seconds
// of open play its pieces glow and pulse until the next touch. The first time level 1 is ever
// played, the hint shows as play opens, until the first chain is made: its pieces glow steadily, a
// hand draws the chain with a beam behind it, and a caption says what to do. The store then
// remembers that it was shown.
class ChainHint : public Script {
public:
    static constexpr double IDLE_SECONDS = 5.0;
    static constexpr int FIRST_LEVEL = 1;
    // The hand: a rest on the first cell, a stroke from cell to cell, a rest on the last.
    static constexpr float HAND_REST_SECONDS = 0.45f;
    static constexpr float HAND_SECONDS_PER_CELL = 0.28f;
    static constexpr float HAND_DEPTH = -2.0f;

    GameplayController* play = nullptr;
    Template glowTemplate;  // the halo behind each piece of the hinted chain
    Template beamTemplate;  // a link of the beam the hand draws, from cell to cell
    GameObject* Hand = nullptr;
    GameObject* Caption = nullptr;  // the first hint's one line of what to do

    void start() override;
    void update() override;

    // The cells of the hinted chain in chain order; empty while no hint shows.
    const ChainPath& Shown() const { return shown_; }
    // The first-time hint with its hand is still to be finished.
    bool Teaching() const { return teaching_; }

private:
    bool PlayIsOpen() const;
    bool Touching() const;
    ChainPath Suggest() const;
    void Show();
    void Hide();
    GameObject& GlowAt(std::size_t index);
    GameObject& BeamAt(std::size_t index);
    void MoveHand(float dt);
    // The links the hand has drawn so far, the last one up to the hand; none while it is lifted.
    void DrawBeamBehind(float drawn, bool pressing, const Vector3& hand);
    void HideBeams();
    Vector3 CellPoint(const CellPos& cell) const;
    void FinishTeaching();

    ChainPath shown_;
    std::vector<GameObject*> glows_;
    std::vector<GameObject*> beams_;
    double idle_ = 0.0;
    bool searched_ = false;
    bool teaching_ = false;
    float handTime_ = 0.0f;
};
