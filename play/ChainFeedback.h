#pragma once

#include <span>

class MonsterController;

// What a touch gets back from the pieces it touches, beyond the chain's own rules: a chain too
// short to take shakes its pieces, and a piece the finger backs off lets go of the chain.
class ChainFeedback {
public:
    static void ShakeRefused(std::span<MonsterController* const> chain);
    static void ShowUnlinked(MonsterController& piece);

private:
    static void Play(MonsterController& piece, const char* state);
};
