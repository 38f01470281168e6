#pragma once

#include "platform/StoreMergeRule.h"

// Reconciles two copies of the game on one store by what each saved key means (SavedKeys):
// progress keeps the best (the higher best score or star count; an unlocked level or a set flag
// stays set), a setting keeps this copy's latest change, and a key of no known meaning keeps the
// value the file holds unless this copy changed it.
class SavedKeyMerge : public StoreMergeRule {
public:
    int merge(const std::string& key, int ours, int theirs, bool changedHere) const override;

    // The one rule the game's stores use; it holds no state.
    static const SavedKeyMerge& Rule();
};
