// Resident memory growth over many reloads, of the host or of the bare
// interpreter, each in a fresh process.
#include <cstdio>
#include <cstring>

#include "BenchSupport.h"
#include "pyhost/PythonHost.h"

namespace {

constexpr int kWarmUp = 20;

void Cycle(bool host) {
    if (host) {
        Py3kFinalize();
        Py3kInitialize();
    } else {
        BareStop();
        BareStart();
    }
}

}  // namespace

void RunMemoryBench(const char *which, int cycles) {
    bool host = std::strcmp(which, "host") == 0;
    host ? Py3kInitialize() : BareStart();
    for (int i = 0; i < kWarmUp; ++i)
        Cycle(host);
    long before = ResidentKiB();
    for (int i = 0; i < cycles; ++i)
        Cycle(host);
    long after = ResidentKiB();
    host ? Py3kFinalize() : BareStop();
    std::printf("memory %s %ld %ld\n", which, before, after);
}
