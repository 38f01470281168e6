#pragma once

#include <utility>
#include <vector>

// Vectors lent out for the length of one walk and taken back with their storage, so a walk that
// copies a list (because its hooks may change the original) costs no allocation once warm. A walk
// nested in another simply borrows a second vector.
template <class T>
class ScratchVectors {
public:
    std::vector<T> take() {
        if (free_.empty()) return {};
        std::vector<T> v = std::move(free_.back());
        free_.pop_back();
        return v;
    }
    void give(std::vector<T>&& v) {
        v.clear();
        free_.push_back(std::move(v));
    }

private:
    std::vector<std::vector<T>> free_;
};
