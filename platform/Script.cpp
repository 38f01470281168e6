/*
 * Passes a script's sequences to its engine, with the script as owner so they can be stopped
 * together.
 */
#include "platform/Script.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void Script::startSequence(Sequence sequence) {
    if (!sequence || !gameObject().activeInHierarchy()) return;
    engine().scheduler().start(this, std::move(sequence));
}

void Script::stopAllSequences() { engine().stopSequencesOf(this); }
