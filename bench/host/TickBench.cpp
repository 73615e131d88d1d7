// DispatchTick with an empty _tick against the bare restore, call and save of
// the same function, and the cost of DispatchTick with Python stopped. The
// sides take turns in a shuffled order each round, and the ratio is taken per
// round, so that a slow phase of the machine falls on all of them.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "host/PendingAction.h"
#include "pyhost/HostState.h"
#include "pyhost/PythonHost.h"
#include "support/PyRef.h"

std::atomic<std::int32_t> PendingAction{kNoAction};

namespace {

constexpr int kRounds = 41;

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
    enum Side { kHost, kBare, kLocked, kSides };
    std::vector<double> times[kSides], ratios;
    TimeHost(calls / 10);
    TimeBare(calls / 10, false);
    int order[kSides] = {kHost, kBare, kLocked};
    std::mt19937 shuffle(std::random_device{}());
    for (int round = 0; round < kRounds; ++round) {
        std::shuffle(std::begin(order), std::end(order), shuffle);
        double took[kSides] = {};
        for (int side : order)
            took[side] = side == kHost ? TimeHost(calls) : TimeBare(calls, side == kLocked);
        for (int side = 0; side < kSides; ++side)
            times[side].push_back(took[side]);
        ratios.push_back(took[kHost] / took[kBare]);
    }
    Py3kFinalize();
    std::vector<double> stopped;
    for (int round = 0; round < kRounds; ++round)
        stopped.push_back(TimeStoppedTurn(calls));
    std::sort(ratios.begin(), ratios.end());
    std::printf("tick %.3e %.3e %.3e %.3e %.4f %.4f %.4f\n", Median(times[kHost]), Median(times[kBare]),
                Median(times[kLocked]), Median(stopped), Median(ratios), ratios.front(), ratios.back());
}
