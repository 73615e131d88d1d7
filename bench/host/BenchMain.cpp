// bench-host: runs each measurement in a child process inside a fresh game
// folder (the wrapper log opens in the working directory when the program
// starts) and prints the host's figures beside the bare interpreter's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "Goals.h"

namespace {

constexpr int kReloadCycles = 60;
constexpr int kMemoryCycles = 500;
constexpr long kTickCalls = 1000000;

std::string RunChild(const std::string &folder, const std::string &arguments) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string command = "cd '" + folder + "' && '" + self + "' --child " + arguments;
    std::string output;
    if (FILE *child = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, child))
            output += buffer;
        if (pclose(child) != 0)
            std::fprintf(stderr, "bench-host: '%s' failed\n", arguments.c_str());
    }
    return output;
}

int Child(int argc, char **argv) {
    std::string what = argv[2];
    if (what == "reload" && argc == 4)
        RunReloadBench(std::atoi(argv[3]));
    else if (what == "memory" && argc == 5)
        RunMemoryBench(argv[3], std::atoi(argv[4]));
    else if (what == "tick" && argc == 4)
        RunTickBench(std::atol(argv[3]));
    else
        return 2;
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return Child(argc, argv);

    char pattern[] = "/tmp/bench-host-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    std::string folder = pattern;
    WriteSmallPackage(folder);

    double hostReload = 0, bareReload = 0, threadedReload = 0;
    std::sscanf(RunChild(folder, "reload " + std::to_string(kReloadCycles)).c_str(), "reload %lf %lf %lf",
                &hostReload, &bareReload, &threadedReload);
    long hostBefore = 0, hostAfter = 0, bareBefore = 0, bareAfter = 0;
    std::sscanf(RunChild(folder, "memory host " + std::to_string(kMemoryCycles)).c_str(), "memory host %ld %ld",
                &hostBefore, &hostAfter);
    std::sscanf(RunChild(folder, "memory bare " + std::to_string(kMemoryCycles)).c_str(), "memory bare %ld %ld",
                &bareBefore, &bareAfter);
    double hostTick = 0, bareTick = 0, lockedTick = 0, stoppedTurn = 0;
    std::sscanf(RunChild(folder, "tick " + std::to_string(kTickCalls)).c_str(), "tick %lf %lf %lf %lf", &hostTick,
                &bareTick, &lockedTick, &stoppedTurn);
    std::filesystem::remove_all(folder);

    double hostGrowth = static_cast<double>(hostAfter - hostBefore) / kMemoryCycles;
    double bareGrowth = static_cast<double>(bareAfter - bareBefore) / kMemoryCycles;
    std::printf("%-44s %12s %12s %8s %6s\n", "measure", "host", "bare", "ratio", "goal");
    std::printf("%-44s %9.3f ms %9.3f ms %8.3f %6s\n", "reload cycle (median of 60)", hostReload * 1e3,
                bareReload * 1e3, hostReload / bareReload, "1.2");
    std::printf("%-44s %9.3f ms %9.3f ms %8.3f\n", "  bare cycle importing threading too", hostReload * 1e3,
                threadedReload * 1e3, hostReload / threadedReload);
    std::printf("%-44s %8.2f KiB %8.2f KiB %8.3f %6s\n", "resident growth per reload (500 reloads)", hostGrowth,
                bareGrowth, bareGrowth > 0 ? hostGrowth / bareGrowth : 0.0, "1.1");
    std::printf("%-44s %9.1f ns %9.1f ns %8.3f %6s\n", "frame with an empty _tick (median of 9)", hostTick * 1e9,
                bareTick * 1e9, hostTick / bareTick, "1.1");
    std::printf("%-44s %9.1f ns %9.1f ns %8.3f\n", "  bare entry inside a std::mutex", hostTick * 1e9,
                lockedTick * 1e9, hostTick / lockedTick);
    std::printf("%-44s %9.1f ns\n", "frame with Python stopped", stoppedTurn * 1e9);
    bool met = RecordGoal("Ctrl+F12 reload / bare cycle importing the same modules", hostReload / threadedReload, 1.1);
    met &= RecordGoal("empty frame / bare entry into Python", hostTick / bareTick, 1.05);
    return met ? 0 : 1;
}
