// The entry lock's two sides: one thread entering very often on the frame
// side while others enter on the rare side, and nobody ever inside with
// anybody else.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "pyhost/EntryMutex.h"

namespace {

struct Inside {
    std::atomic<int> count{0};
    std::atomic<bool> overlapped{false};
    long work = 0;  // plain on purpose: only a holder touches it

    void Enter() {
        if (count.fetch_add(1) != 0)
            overlapped = true;
        ++work;
    }
    void Leave() { count.fetch_sub(1); }
};

}  // namespace

TEST(EntryMutex, FrameAndRareEntriesNeverOverlap) {
    EntryMutex lock;
    Inside inside;
    constexpr long kFrames = 200000;
    constexpr long kRareEach = 300;
    constexpr int kRareThreads = 3;
    std::atomic<int> rareDone{0};
    long frameCount = 0;
    // Frames go on for as long as any rare entrant does.
    std::thread frames([&] {
        while (frameCount < kFrames || rareDone < kRareThreads) {
            lock.LockFrame();
            inside.Enter();
            inside.Leave();
            lock.UnlockFrame();
            ++frameCount;
        }
    });
    std::vector<std::thread> rare;
    for (int t = 0; t < kRareThreads; ++t) {
        rare.emplace_back([&] {
            for (long i = 0; i < kRareEach; ++i) {
                std::lock_guard<EntryMutex> hold(lock);
                inside.Enter();
                std::this_thread::yield();  // held a while, so that frames meet it
                inside.Leave();
            }
            ++rareDone;
        });
    }
    for (std::thread &thread : rare)
        thread.join();
    frames.join();
    EXPECT_FALSE(inside.overlapped);
    EXPECT_EQ(inside.work, frameCount + kRareEach * kRareThreads);
}

TEST(EntryMutex, ARareEntrantWaitsForTheFrameInside) {
    EntryMutex lock;
    std::atomic<bool> rareIn{false};
    lock.LockFrame();
    std::thread rare([&] {
        std::lock_guard<EntryMutex> hold(lock);
        rareIn = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(rareIn);
    lock.UnlockFrame();
    rare.join();
    EXPECT_TRUE(rareIn);
}

TEST(EntryMutex, TheFrameWaitsForARareEntrantAndGetsInAfterIt) {
    EntryMutex lock;
    std::atomic<bool> frameIn{false};
    lock.lock();
    std::thread frame([&] {
        lock.LockFrame();
        frameIn = true;
        lock.UnlockFrame();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(frameIn);
    lock.unlock();
    frame.join();
    EXPECT_TRUE(frameIn);
}
