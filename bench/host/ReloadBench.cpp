// One Ctrl+F12 cycle of the host (Py3kFinalize, then Py3kInitialize) against
// the bare interpreter's cycle, alternating, so that all see the same
// machine. Each timed cycle starts from a running interpreter of its kind. The
// third kind is the bare cycle plus the import of threading that the host
// makes at each start.
#include <cstdio>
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
    std::vector<double> host, bare, threaded;
    for (int i = 0; i < cycles; ++i) {
        host.push_back(TimeHostReload());
        bare.push_back(TimeBare(false));
        threaded.push_back(TimeBare(true));
    }
    std::printf("reload %.6f %.6f %.6f\n", Median(host), Median(bare), Median(threaded));
}
