// DispatchTick with an empty _tick against the bare restore, call and save of
// the same function, and the cost of DispatchTick with Python stopped.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

#include "BenchSupport.h"
#include "host/PendingAction.h"
#include "pyhost/HostState.h"
#include "pyhost/PythonHost.h"
#include "support/PyRef.h"

std::atomic<std::int32_t> PendingAction{kNoAction};

namespace {

constexpr int kRounds = 9;

double TimeHost(long calls) {
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i)
        DispatchTick();
    return SecondsSince(start) / static_cast<double>(calls);
}

std::mutex BenchLock;

// What DispatchTick does without the host around it; locked, with a mutex
// like the host's entry lock around each entry.
double TimeBare(long calls, bool locked) {
    PyThreadState *state = SavedThreadState;
    PyObject *tick = TickFunction;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
        std::unique_lock<std::mutex> hold(BenchLock, std::defer_lock);
        if (locked)
            hold.lock();
        PyEval_RestoreThread(state);
        PyRef result = PyRef::Steal(PyObject_CallObject(tick, nullptr));
        result.Reset();
        state = PyEval_SaveThread();
    }
    double seconds = SecondsSince(start);
    SavedThreadState = state;
    return seconds / static_cast<double>(calls);
}

// One turn of the script loop, but for scriptWait, with Python stopped.
double TimeStoppedTurn(long calls) {
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i) {
        if (PendingAction.load() == kNoAction)
            DispatchTick();
    }
    return SecondsSince(start) / static_cast<double>(calls);
}

}  // namespace

void RunTickBench(long calls) {
    Py3kInitialize();
    std::vector<double> host, bare, locked;
    TimeHost(calls / 10);
    TimeBare(calls / 10, false);
    for (int round = 0; round < kRounds; ++round) {
        host.push_back(TimeHost(calls));
        bare.push_back(TimeBare(calls, false));
        locked.push_back(TimeBare(calls, true));
    }
    Py3kFinalize();
    std::vector<double> stopped;
    for (int round = 0; round < kRounds; ++round)
        stopped.push_back(TimeStoppedTurn(calls));
    std::printf("tick %.3e %.3e %.3e %.3e\n", Median(host), Median(bare), Median(locked), Median(stopped));
}
