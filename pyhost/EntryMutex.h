// The lock that keeps entries into Python from overlapping. The script fiber
// enters every frame; keyboard delivery and the unloading thread only now and
// then. So the lock is biased: the fiber's frame entry (LockFrame) costs two
// plain stores and two loads, and the rare side (lock), whose entrants queue
// on a word of their own, pays for both with a barrier on every thread of the
// process (ProcessFence) before it looks whether a frame is inside. Where the
// system has no such barrier, the frame side makes a full barrier itself.
#pragma once

#include <atomic>

class EntryMutex {
public:
    EntryMutex();

    // The frame side: only the script fiber, one entry at a time.
    void LockFrame() {
        frame_.store(true, std::memory_order_relaxed);
        OrderFrameSide();
        if (rare_.load(std::memory_order_acquire)) [[unlikely]]
            WaitForRare();
    }
    void UnlockFrame() {
        frame_.store(false, std::memory_order_release);
    }

    // The rare side, from any thread that is not inside a frame entry.
    void lock();
    void unlock();

private:
    void OrderFrameSide() const {
        if (fenceOnFrameSide_) [[unlikely]]
            std::atomic_thread_fence(std::memory_order_seq_cst);
        else
            std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    void WaitForRare();

    // True while the fiber is inside a frame entry, or about to be.
    std::atomic<bool> frame_{false};
    // True while a rare entrant holds the lock, or waits for a frame to end.
    std::atomic<bool> rare_{false};
    // Queues the rare entrants: free, held, held with sleepers.
    std::atomic<int> queue_{0};
    const bool fenceOnFrameSide_;
};
