#pragma once

class Script;

// The switch to the menu track that the home screen and the level map make when they start: the
// game track fades out, and the menu track is made and faded in unless it is playing already.
// The fades run as sequences of the given script.
class MenuMusic {
public:
    static void SwitchTo(Script& owner);
};
