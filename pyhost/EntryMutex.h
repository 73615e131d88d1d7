// The lock that keeps entries into Python from overlapping. The fiber takes
// it every frame and the keyboard thread only now and then, so the free case
// is one exchange each way; a waiter sleeps on the word instead of spinning,
// since a script's turn can hold the lock until the watchdog ends it.
#pragma once

#include <atomic>

class EntryMutex {
public:
    void lock() {
        if (state_.exchange(kLocked, std::memory_order_acquire) != kFree) [[unlikely]]
            Wait();
    }
    void unlock() {
        if (state_.exchange(kFree, std::memory_order_release) == kContended) [[unlikely]]
            state_.notify_one();
    }

private:
    enum : int { kFree, kLocked, kContended };

    void Wait() {
        // Marked contended while anyone waits, so that the holder's unlock
        // wakes one of them.
        while (state_.exchange(kContended, std::memory_order_acquire) != kFree)
            state_.wait(kContended, std::memory_order_relaxed);
    }

    std::atomic<int> state_{kFree};
};
