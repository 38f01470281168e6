#pragma once

#include <string>

#include "platform/Script.h"

class Text;

// Shows the frame rate in the text on its object, twice a second, coloured by how good it is.
class FPSDisplay : public Script {
public:
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    Text* uitext = nullptr;

    void start() override;
    void update() override;
    static std::string Format(float fps);
};
