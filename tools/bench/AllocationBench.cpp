// Heap allocations per frame, counted by replacing the global allocation functions of this
// binary: in a steady idle frame (play going on, board settled, nothing touched) the goal is
// none; the count while chains run is shown beside it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchPlay.h"

namespace {

// Only ever grows, so a measurement is the difference of two readings. It is atomic because any
// thread may allocate; relaxed order is enough for a plain tally.
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must give a real pointer even for size 0, hence
    // at least one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

// Frames run before counting, so that what the first idle frames still allocate stays out of the
// steady figure.
constexpr int kWarmFrames = 120;
constexpr int kCountedFrames = 600;

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms share the counted path and turn its exception into the null their callers
// expect.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// free takes blocks from both malloc and aligned_alloc, so every form of delete ends here and
// ignores the size or alignment it is given. These must stay paired with the replaced new.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// The level is opened before the loop, so its allocations fall outside both counts.
void AllocationsPerFrame(benchmark::State& state) {
    const auto kind = static_cast<BenchPlay::Kind>(state.range(0));
    BenchPlay play(BenchPlay::LevelOf(kind));
    double idlePerFrame = 0.0;
    double activePerFrame = 0.0;
    for (auto _ : state) {
        // Idle: the settled board after the start, left alone.
        for (int i = 0; i < kWarmFrames && play.idle(); ++i) play.session().frame();
        int idleFrames = 0;
        const std::uint64_t idleBefore = allocations.load();
        // The idle() check runs inside the counted span, so whatever it allocates is included. The
        // loop can stop early, which is why the average divides by the frames really run.
        for (; idleFrames < kCountedFrames && play.idle(); ++idleFrames) play.session().frame();
        const std::uint64_t idleCount = allocations.load() - idleBefore;
        idlePerFrame = idleFrames > 0 ? static_cast<double>(idleCount) / idleFrames : 0.0;

        // Active: chains drawn and settled, their input and scene lookups included.
        const std::uint64_t framesBefore = play.frameCount();
        const std::uint64_t activeBefore = allocations.load();
        // At most five chains, fewer if the level ends or no chain is left. The search is counted
        // too, though its result vector has its room reserved beforehand.
        for (int chains = 0; chains < 5 && play.idle(); ++chains) {
            const auto& chain = play.findChain();
            if (chain.empty()) break;
            play.session().drag(chain, BenchPlay::kFramesPerCell);
            play.session().runUntilSettled();
        }
        const std::uint64_t activeFrames = play.frameCount() - framesBefore;
        activePerFrame = activeFrames > 0 ? static_cast<double>(allocations.load() - activeBefore) /
                                                static_cast<double>(activeFrames)
                                          : 0.0;
        // Done after both figures are taken, so the cost of opening a level doesn't enter them.
        if (play.ended()) play.reopen();
    }
    state.counters["idle_allocs_per_frame"] = idlePerFrame;
    state.counters["goal_idle_allocs_per_frame"] = 0.0;
    state.counters["active_allocs_per_frame"] = activePerFrame;
    state.SetLabel(std::string(BenchPlay::NameOf(kind)) + ", level " + std::to_string(BenchPlay::LevelOf(kind)));
}

}  // namespace

// Arguments 0 to 3 are Moves, Time, Eggs and Ice; Cascade is left out. One iteration suffices,
// since it already runs hundreds of frames.
BENCHMARK(AllocationsPerFrame)->ArgName("kind")->DenseRange(0, 3)->Iterations(1);
