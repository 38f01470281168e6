#pragma once

#include <array>
#include <functional>

#include "platform/Script.h"

class Button;
class GameObject;
class SpriteRenderer;
struct Sprite;
class Text;

// One level button of the map: its number, whether its level is open, and the stars earned on it.
// A press remembers the level and queues its play dialog.
class SelectLevel : public Script {
public:
    int ID = 1;
    Text* MapName = nullptr;
    GameObject* StarContainer = nullptr;
    std::array<GameObject*, 3> Stars{};
    // The look of the two lock states.
    SpriteRenderer* Face = nullptr;
    const Sprite* UnlockedSprite = nullptr;
    const Sprite* LockedSprite = nullptr;
    GameObject* LockIcon = nullptr;
    // A drag of the map that starts on a button is no press: the map tells.
    std::function<bool()> pressIsDrag;

    void SetLevel(int id);
    void Select();
    bool IsUnlocked() const;
    // The press handler of the button: a tap selects, the end of a drag does nothing.
    void OnPress();
    // The look of the lock alone, whatever the level's state: a level just opened wears its lock
    // until the marker reaches it and breaks it.
    void ShowLock(bool unlocked);

private:
    Button* button() const;
};
