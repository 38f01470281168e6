/*
 * Changes the state, then the visible group, then calls the delegate, so a listener finds the
 * display already up to date; unset groups and an empty delegate are skipped.
 */
#include "audio/CustomToggle.h"

#include "platform/GameObject.h"

void CustomToggle::Toggle() {
    toggleState = !toggleState;
    ShowState();
    RaiseDelegate();
}

void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    ShowState();
    RaiseDelegate();
}

void CustomToggle::ShowState() {
    if (OnGroup != nullptr) OnGroup->setActive(toggleState);
    if (OffGroup != nullptr) OffGroup->setActive(!toggleState);
}

void CustomToggle::RaiseDelegate() {
    if (toggleDelegate) toggleDelegate(toggleState);
}
