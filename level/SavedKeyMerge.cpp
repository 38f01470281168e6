/*
 * Chooses between two saved values by the meaning SavedKeys gives their key.
 */
#include "level/SavedKeyMerge.h"

#include <algorithm>

#include "level/SavedKeys.h"

int SavedKeyMerge::merge(const std::string& key, int ours, int theirs, bool changedHere) const {
    switch (SavedKeys::MeaningOf(key)) {
    case SavedKeyMeaning::Best:
        return std::max(ours, theirs);
    case SavedKeyMeaning::Unlock:
    case SavedKeyMeaning::Flag:
        // A set value beats 0 even when it is negative, which max alone would not ensure.
        if (ours == 0) return theirs;
        if (theirs == 0) return ours;
        return std::max(ours, theirs);
    case SavedKeyMeaning::Setting:
    case SavedKeyMeaning::Unknown:
        break;
    }
    // Derived keys have no case above and are settled here too.
    return changedHere ? ours : theirs;
}

const SavedKeyMerge& SavedKeyMerge::Rule() {
    static const SavedKeyMerge rule;
    return rule;
}
