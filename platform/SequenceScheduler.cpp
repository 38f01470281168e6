/*
 * Runs coroutines by resuming each one when the wait it recorded is over. step resumes an entry
 * and copies its next wait from the promise, and the two resume walks pick the entries whose turn
 * has come. Stopping only sets a flag; collect frees the flagged entries later. Entries sit behind
 * unique_ptr, so a reference held during a step stays valid when a sequence starts another and the
 * list grows.
 */
#include "platform/SequenceScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Time.h"

SequenceScheduler::~SequenceScheduler() { stopAll(); }

void SequenceScheduler::start(const Component* owner, Sequence sequence) {
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    // The scheduler now owns the coroutine frame, and collect must destroy it.
    entry->handle = sequence.release();
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    step(ref);
}

void SequenceScheduler::stopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->stopped = anyStopped_ = true;
    collect();
}

void SequenceScheduler::stopAll() {
    for (auto& e : entries_) e->stopped = anyStopped_ = true;
    collect();
}

bool SequenceScheduler::isDue(const Entry& e) const {
    // A wait set in frame 7 is not due before frame 8, even one of zero seconds. An entry on the
    // stack is passed over because resuming a running coroutine is undefined.
    if (e.stopped || e.onStack > 0 || time_.frameCount() <= e.frameSet) return false;
    if (e.wait == Sequence::Wait::NextFrame) return true;
    if (e.wait == Sequence::Wait::Seconds) return time_.time() + Time::kWaitTolerance >= e.resumeAt;
    return false;
}

double SequenceScheduler::secondsUntilDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->stopped) continue;
        if (e->wait == Sequence::Wait::NextFrame || e->wait == Sequence::Wait::EndOfFrame) return 0.0;
        if (e->wait == Sequence::Wait::Seconds) due = std::min(due, e->resumeAt - time_.time());
    }
    return due;
}

void SequenceScheduler::resumeDue() {
    // Sequences started while we walk are not due before the next frame.
    const std::size_t count = entries_.size();
    // A stop made inside a step cannot shrink the list, as collect backs out while any entry is on
    // the stack, so these indexes hold.
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (isDue(e)) step(e);
    }
    collect();
}

void SequenceScheduler::resumeEndOfFrame() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && e.onStack == 0 && e.wait == Sequence::Wait::EndOfFrame) step(e);
    }
    collect();
}

void SequenceScheduler::step(Entry& e) {
    e.wait = Sequence::Wait::None;
    ++e.onStack;
    e.handle.resume();
    --e.onStack;
    auto& promise = e.handle.promise();
    if (promise.failure) {
        auto failure = promise.failure;
        promise.failure = nullptr;
        // Flagged before the throw, which skips the collect at the end of the walk; a later pass
        // then frees the entry.
        e.stopped = anyStopped_ = true;
        std::rethrow_exception(failure);
    }
    if (e.handle.done()) {
        e.stopped = anyStopped_ = true;
        return;
    }
    e.wait = promise.wait;
    e.resumeAt = time_.time() + promise.seconds;
    e.frameSet = time_.frameCount();
}

void SequenceScheduler::collect() {
    if (!anyStopped_) return;
    // Only whole passes may compact the list: a step in progress holds references into it.
    for (const auto& e : entries_)
        if (e->onStack > 0) return;
    // The running ones keep their order; done in place, as a frame should not allocate.
    std::size_t kept = 0;
    // With the first of three entries stopped, the other two move to places 0 and 1 and the list
    // is cut to 2.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->stopped) {
            entries_[i]->handle.destroy();
            entries_[i].reset();
        } else {
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.resize(kept);
    anyStopped_ = false;
}

std::size_t SequenceScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}
