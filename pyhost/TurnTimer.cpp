#include "pyhost/TurnTimer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Written by the turns in the order start, number; read by the timer in the
// order number, start, so that a start read is never older than its number.
std::atomic<std::uint64_t> Number{0};
std::atomic<_PyTime_t> Start{0};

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
        if (_PyTime_GetMonotonicClock() - Start.load(std::memory_order_acquire) < boundNs)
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
    _PyTime_t now = _PyTime_GetMonotonicClock();
    Start.store(now, std::memory_order_release);
    Number.fetch_add(1, std::memory_order_acq_rel);
    return now;
}

std::uint64_t CurrentTurn() { return Number.load(std::memory_order_acquire); }
