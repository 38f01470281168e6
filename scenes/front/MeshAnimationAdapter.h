#pragma once

#include "platform/Color.h"
#include "platform/Script.h"

class Text;

// Carries an animatable colour onto the text of its object.
class MeshAnimationAdapter : public Script {
public:
    Color color;
    Text* textMesh = nullptr;

    void start() override;
    void update() override;
};
