#include "pyhost/EntryMutex.h"

#include <chrono>
#include <thread>

#include "support/ProcessFence.h"

namespace {

enum : int { kFree, kHeld, kSleepers };

}  // namespace

EntryMutex::EntryMutex() : fenceOnFrameSide_(!ProcessFenceAvailable()) {}

void EntryMutex::WaitForRare() {
    // Step back out of the way, sleep until the rare entrant is done, retry.
    do {
        frame_.store(false, std::memory_order_release);
        rare_.wait(true, std::memory_order_acquire);
        frame_.store(true, std::memory_order_relaxed);
        OrderFrameSide();
    } while (rare_.load(std::memory_order_acquire));
}

void EntryMutex::lock() {
    if (queue_.exchange(kHeld, std::memory_order_acquire) != kFree) {
        // Marked as having sleepers while anyone waits, so that unlock wakes one.
        while (queue_.exchange(kSleepers, std::memory_order_acquire) != kFree)
            queue_.wait(kSleepers, std::memory_order_relaxed);
    }
    rare_.store(true, std::memory_order_seq_cst);
    if (!fenceOnFrameSide_)
        ProcessFence();
    // The frame side does not say when it leaves: it may leave at any
    // moment, and a frame lasts a script's turn at most. Poll, backing off.
    auto pause = std::chrono::microseconds(20);
    while (frame_.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(1000));
    }
}

void EntryMutex::unlock() {
    // A full barrier before the frame side's sleepers are looked for.
    rare_.store(false, std::memory_order_seq_cst);
    rare_.notify_all();
    if (queue_.exchange(kFree, std::memory_order_release) == kSleepers)
        queue_.notify_one();
}
