#pragma once

#include "platform/RunWideStatics.h"

// The current instance of a scene script, for the statics the game reaches it through
// (`GameStat::Instance`, `AudioManager::instance`, ...). It reads as a pointer. A script sets it
// when it wakes or is enabled and clears it with `clear(this)` when it goes, which leaves a newer
// instance in place; the end of the run clears it in any case.
template <typename T>
class CurrentInstance {
public:
    CurrentInstance() : resetWithTheRun_([this] { object_ = nullptr; }) {}
    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

    CurrentInstance& operator=(T* object) {
        object_ = object;
        return *this;
    }
    void clear(const T* object) {
        if (object_ == object) object_ = nullptr;
    }

    T* get() const { return object_; }
    operator T*() const { return object_; }
    T* operator->() const { return object_; }

private:
    T* object_ = nullptr;
    RunWideStatics::Registration resetWithTheRun_;
};
