// The time of one Ctrl+F12 cycle with the bundled package and its example
// scripts (Py3kFinalize, with gta._exit; Py3kInitialize, with the imports and
// gta._init) against the bare interpreter's cycle importing the same standard
// modules and _gta_native, whose 4,824 functions every start must make,
// alternating, in a copy of the game folder.
#include <cstdio>
#include <vector>

#include "BenchSupport.h"

void RunPackageReloadBench(int cycles) {
    std::vector<std::string> modules = ReadModuleList("");
    modules.insert(modules.begin(), "_gta_native");  // in the built-in table since the host's first start
    std::vector<double> host, bare;
    for (int i = 0; i < cycles; ++i) {
        host.push_back(TimeHostReload());
        BareCycle(modules);
        auto start = std::chrono::steady_clock::now();
        BareCycle(modules);
        bare.push_back(SecondsSince(start));
    }
    std::printf("package reload %.6f %.6f %zu\n", Median(host), Median(bare), modules.size());
}
