#pragma once

#include <string>

// A sound by name and length. The name is what the headless backend records when it plays.
struct AudioClip {
    std::string name;
    float length = 1.0f;
};
