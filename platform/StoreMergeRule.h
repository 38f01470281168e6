#pragma once

#include <string>

// How a file store reconciles a key that this copy of the game and another copy running on the
// same store saved with different values. The store knows nothing of what its keys mean; the game
// hands it a rule that does.
class StoreMergeRule {
public:
    virtual ~StoreMergeRule() = default;
    // The value to keep. `ours` is this copy's value, `theirs` the one the other copy saved;
    // `changedHere` tells whether this copy changed the key since it last shared the store.
    virtual int merge(const std::string& key, int ours, int theirs, bool changedHere) const = 0;
};
