#include "pyhost/TurnTimer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "pyhost/TurnClock.h"

namespace {

// Written by the turns (one thread) in the order start, number; read by the
// timer in the order number, start, so that a start read is never older than
// its number.
std::atomic<std::uint64_t> Number{0};
std::atomic<_PyTime_t> Start{0};

// One writer: a store, not a read-modify-write, which costs several times more.
void Begin(_PyTime_t now) {
    Start.store(now, std::memory_order_release);
    Number.store(Number.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

std::thread Timer;
std::mutex TimerMutex;
std::condition_variable TimerWake;
bool TimerStopping = false;

void Watch(_PyTime_t boundNs, _PyTime_t pollNs, int (*overran)(void *)) {
    std::uint64_t reported = 0;
    std::unique_lock<std::mutex> lock(TimerMutex);
    while (!TimerWake.wait_for(lock, std::chrono::nanoseconds(pollNs), [] { return TimerStopping; })) {
        std::uint64_t turn = Number.load(std::memory_order_acquire);
        if (turn == 0 || turn == reported)
            continue;
        if (TurnClock() - Start.load(std::memory_order_acquire) < boundNs)
            continue;
        if (Number.load(std::memory_order_acquire) != turn)
            continue;
        reported = turn;
        // Safe without the interpreter lock; it runs on the interpreter's main
        // thread, which is the fiber's: the one that started it.
        Py_AddPendingCall(overran, reinterpret_cast<void *>(static_cast<std::uintptr_t>(turn)));
        // A pending call added off the main thread does not by itself make the
        // main thread look (the interpreter tests that with the adder's
        // thread). Asking for the interpreter lock does: the turn gives it up
        // at its next chance, and runs the pending call before it does.
        lock.unlock();
        PyGILState_STATE state = PyGILState_Ensure();
        PyGILState_Release(state);
        lock.lock();
    }
}

}  // namespace

void StartTurnTimer(_PyTime_t boundNs, _PyTime_t pollNs, int (*overran)(void *)) {
    StopTurnTimer();
    TimerStopping = false;
    Timer = std::thread(Watch, boundNs, pollNs, overran);
}

void StopTurnTimer() {
    if (!Timer.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(TimerMutex);
        TimerStopping = true;
    }
    TimerWake.notify_all();
    Timer.join();
}

_PyTime_t BeginTurn() {
    const _PyTime_t now = TurnClock();
    Begin(now);
    return now;
}

_PyTime_t LapTurn() {
    const _PyTime_t now = TurnClock();
    const _PyTime_t took = now - Start.load(std::memory_order_relaxed);
    Begin(now);
    return took;
}

std::uint64_t CurrentTurn() { return Number.load(std::memory_order_acquire); }
