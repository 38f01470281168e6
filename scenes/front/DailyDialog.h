#pragma once

#include <array>

#include "platform/Script.h"

class GameObject;
class ObjectiveController;
class Text;

// The day's puzzle on the home screen. Opening it makes today's puzzle (once a run) and shows
// the day, the puzzle's objectives, today's best stars and score, and the streak of days won;
// its play button starts the puzzle through the loading screen, as the map starts a level.
class DailyDialog : public Script {
public:
    static constexpr float POPUP_SECONDS = 0.5f;

    GameObject* Menu = nullptr;   // the shade, which holds the popup
    GameObject* Popup = nullptr;  // scaled in and out
    Text* DayText = nullptr;
    Text* BestText = nullptr;
    Text* StreakText = nullptr;
    std::array<GameObject*, 3> Stars{};
    ObjectiveController* Objectives = nullptr;

    void Show();
    void Close();
    void Play();
    bool Showing() const;
};
