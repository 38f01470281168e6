#pragma once

// The screens the play controller opens: the scene's flow provides them. Play knows only this
// face of the scene above it, so its includes point down.
class PlayScreens {
public:
    virtual void ShowPausePopup() = 0;
    virtual void HidePausePopup() = 0;
    virtual void ShowVictoryBanner() = 0;
    virtual void ShowVictoryPopup() = 0;
    virtual void ShowFailPopup() = 0;

protected:
    ~PlayScreens() = default;
};
