#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// A timed sequence: a coroutine that a script starts with startSequence and that waits for game
// seconds, the next frame or the end of the frame. It is created suspended; the engine runs its
// first step inside the call that starts it. The awaitables only record what the sequence waits
// for; the engine's scheduler decides when to resume it.
class Sequence {
public:
    enum class Wait { None, Seconds, NextFrame, EndOfFrame };

    struct promise_type {
        Wait wait = Wait::None;
        double seconds = 0.0;
        std::exception_ptr failure;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    Sequence::Wait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits for this many seconds of game time (scaled by the global time scale).
inline WaitAwaiter waitSeconds(double seconds) { return {Sequence::Wait::Seconds, seconds}; }
// Resumes in the next frame, with the other due sequences.
inline WaitAwaiter nextFrame() { return {Sequence::Wait::NextFrame, 0.0}; }
// Resumes after rendering, at the end of the current frame.
inline WaitAwaiter endOfFrame() { return {Sequence::Wait::EndOfFrame, 0.0}; }
