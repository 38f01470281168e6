/*
 * Takes over the text's own colour at start, then writes color to the text whenever the two
 * differ.
 */
#include "scenes/front/MeshAnimationAdapter.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

void MeshAnimationAdapter::start() {
    textMesh = gameObject().getComponent<Text>();
    if (textMesh) color = textMesh->color;
}

void MeshAnimationAdapter::update() {
    if (textMesh && !(textMesh->color == color)) textMesh->color = color;
}
