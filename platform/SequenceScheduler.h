#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Sequence.h"

class Component;
class Time;

// Steps the timed sequences of all scripts. A stopped sequence is never resumed again; its frame
// is freed as soon as it is not on the call stack (a sequence may stop itself, for instance by
// deactivating its own object).
class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : time_(time) {}
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    void start(const Component* owner, Sequence sequence);
    void stopOwnedBy(const Component* owner);
    void stopAll();
    void resumeDue();
    void resumeEndOfFrame();
    std::size_t runningCount() const;
    // Game seconds until a sequence is due (0 for one waiting on a frame), infinity when none waits.
    double secondsUntilDue() const;

private:
    struct Entry {
        const Component* owner = nullptr;
        Sequence::Handle handle;
        Sequence::Wait wait = Sequence::Wait::None;
        double resumeAt = 0.0;
        std::uint64_t frameSet = 0;
        bool stopped = false;
        int onStack = 0;
    };
    void step(Entry& entry);
    bool isDue(const Entry& entry) const;
    void collect();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    bool anyStopped_ = false;  // some entry waits to be collected
};
