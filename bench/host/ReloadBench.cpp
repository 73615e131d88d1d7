// One Ctrl+F12 cycle of the host (Py3kFinalize, then Py3kInitialize) against
// the bare interpreter's cycle, in a shuffled order each round, so that all
// see the same machine; the ratio is taken per round. Each timed cycle starts
// from a running interpreter of its kind. The third kind is the bare cycle
// plus the import of threading that the host makes at each start.
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchSupport.h"

namespace {

double TimeBare(bool threading) {
    BareStart(threading);
    auto start = std::chrono::steady_clock::now();
    BareStop();
    BareStart(threading);
    double seconds = SecondsSince(start);
    BareStop();
    return seconds;
}

}  // namespace

void RunReloadBench(int cycles) {
    enum Side { kHost, kBare, kThreaded, kSides };
    std::vector<double> times[kSides], ratios;
    int order[kSides] = {kHost, kBare, kThreaded};
    std::mt19937 shuffle(std::random_device{}());
    for (int i = 0; i < cycles; ++i) {
        std::shuffle(std::begin(order), std::end(order), shuffle);
        double took[kSides] = {};
        for (int side : order)
            took[side] = side == kHost ? TimeHostReload() : TimeBare(side == kThreaded);
        for (int side = 0; side < kSides; ++side)
            times[side].push_back(took[side]);
        ratios.push_back(took[kHost] / took[kThreaded]);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("reload %.6f %.6f %.6f %.4f %.4f %.4f\n", Median(times[kHost]), Median(times[kBare]),
                Median(times[kThreaded]), Median(ratios), ratios.front(), ratios.back());
}
