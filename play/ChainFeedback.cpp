/*
 * Plays a named animation state on each given piece that has a sprite animation; null entries and
 * pieces without one are passed over silently.
 */
#include "play/ChainFeedback.h"

#include "pieces/MonsterController.h"
#include "platform/Animator.h"

void ChainFeedback::ShakeRefused(std::span<MonsterController* const> chain) {
    for (MonsterController* piece : chain)
        if (piece) Play(*piece, "Refused");
}

void ChainFeedback::ShowUnlinked(MonsterController& piece) { Play(piece, "Unlinked"); }

void ChainFeedback::Play(MonsterController& piece, const char* state) {
    if (piece.mainSpriteAnimation) piece.mainSpriteAnimation->play(state);
}
