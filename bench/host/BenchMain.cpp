// bench-host: runs each measurement in a child process inside a fresh game
// folder (the wrapper log opens in the working directory when the program
// starts) and prints the host's figures beside the bare interpreter's.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Goals.h"

namespace {

// Each cycle is one round of RunReloadBench, which times all three kinds of reload once.
constexpr int kReloadCycles = 60;
// Upper limits on a ratio of the host's time to the bare interpreter's: 1.1 lets a reload take 10
// percent longer, and kFrameGoal lets a frame take 5 percent longer.
constexpr double kReloadGoal = 1.1;
constexpr double kFrameGoal = 1.05;
// The printed table spells out "500 reloads" in its label, so a new value here needs a new label
// too.
constexpr int kMemoryCycles = 500;
constexpr long kTickCalls = 500000;
// Resident size is first read after this many cycles and again after kPackageCycles, so growth is
// averaged over the 900 cycles between them. It must stay below kPackageCycles, which is also part
// of the divisor in PackageGrowth.
constexpr int kPackageMark = 100;
constexpr int kPackageCycles = 1000;
constexpr int kPackageRounds = 3;
constexpr double kPackageGoalKiB = 40;
constexpr int kPackageReloads = 30;

// A script that keeps vectors until the scripts stop.
const char kKeepVectors[] = R"(from gta import Vector3, natives

HOME = Vector3(1, 2, 3)
POS = None


def on_start():
    global POS
    POS = natives.GET_ENTITY_COORDS(natives.PLAYER_PED_ID(), True)
)";

// The median of per-round ratios and their range.
struct Ratio {
    double median = 0, low = 0, high = 0;
};

// Runs this same executable again through the shell, with the folder as its working directory, and
// returns what it wrote to standard output. The arguments are left unquoted so that the shell
// splits them into the words that Child counts.
std::string RunChild(const std::string &folder, const std::string &arguments) {
    // The link is resolved here, in the parent, since inside the shell it would name the shell;
    // the resolved path is absolute and so survives the cd.
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string command = "cd '" + folder + "' && '" + self + "' --child " + arguments;
    std::string output;
    if (FILE *child = popen(command.c_str(), "r")) {
        // A line longer than 511 characters arrives in several pieces, which the appending joins
        // again.
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, child))
            output += buffer;
        if (pclose(child) != 0)
            std::fprintf(stderr, "bench-host: '%s' failed\n", arguments.c_str());
    }
    return output;
}

// argv[1] is "--child", argv[2] names the measurement and the rest are its arguments. "package
// bare 100 1000 ctypes" therefore gives an argc of 7, and the same without "ctypes" gives 6. An
// unknown name or a wrong count exits with 2, which RunChild reports on stderr.
int Child(int argc, char **argv) {
    std::string what = argv[2];
    if (what == "reload" && argc == 4)
        RunReloadBench(std::atoi(argv[3]));
    else if (what == "memory" && argc == 5)
        RunMemoryBench(argv[3], std::atoi(argv[4]));
    else if (what == "tick" && argc == 4)
        RunTickBench(std::atol(argv[3]));
    else if (what == "modules" && argc == 3)
        ListPackageModules();
    else if (what == "package-reload" && argc == 4)
        RunPackageReloadBench(std::atoi(argv[3]));
    else if (what == "package" && (argc == 6 || argc == 7))
        RunPackageMemoryBench(argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argc == 7 ? argv[6] : "");
    else
        return 2;
    return 0;
}

// Growth per cycle, in KiB, from the mark to the last cycle.
double PackageGrowth(const std::string &folder, const std::string &arguments) {
    long atMark = 0, atEnd = 0;
    std::string output = RunChild(folder, "package " + arguments);
    // The child may print other lines first, such as the "modules" count of a bare run, so the
    // figures are searched for rather than expected at the start.
    const char *line = std::strstr(output.c_str(), "package ");
    if (line == nullptr || std::sscanf(line, "package %ld %ld", &atMark, &atEnd) != 2)
        return 0;
    // Growth from 60,000 to 78,000 KiB over the 900 cycles gives 20 KiB per cycle.
    return static_cast<double>(atEnd - atMark) / (kPackageCycles - kPackageMark);
}

// Formats the median with the range; 31.2, 28.0 and 35.5 give "31.2 (28.0-35.5)". The list must
// not be empty, as front and back are read.
std::string Spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (%.1f-%.1f)", Median(values), values.front(), values.back());
    return text;
}

// Rounds of the three kinds in a shuffled order, each in a fresh process.
// Returns whether the plug-in's growth met its goal.
bool RunPackageSection() {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // string literal.
    char pattern[] = "/tmp/bench-package-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return false;
    std::string folder = pattern;
    std::filesystem::copy(TOLVANE_GAME_DIR, folder, std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before a child starts.
    std::ofstream(folder + "/python/scripts/keep_vectors.py") << kKeepVectors;
    // This has to come before the other children: it leaves the module list in the folder, and the
    // bare cycles read their imports from it.
    RunChild(folder, "modules");
    double hostReload = 0, bareReload = 0;
    std::size_t moduleCount = 0;
    // The package's own lines come first on the child's output.
    std::string reloads = RunChild(folder, "package-reload " + std::to_string(kPackageReloads));
    if (const char *line = std::strstr(reloads.c_str(), "package reload "))
        std::sscanf(line, "package reload %lf %lf %zu", &hostReload, &bareReload, &moduleCount);
    const std::string cycles = " " + std::to_string(kPackageMark) + " " + std::to_string(kPackageCycles);
    // A kind's index here is also its index in growth and its value in order: 0 for the host, 1
    // for bare, 2 for bare without ctypes.
    const std::vector<std::string> kinds = {"host" + cycles, "bare" + cycles, "bare" + cycles + " ctypes"};
    std::vector<std::vector<double>> growth(kinds.size());
    std::vector<std::size_t> order = {0, 1, 2};
    std::mt19937 shuffle(std::random_device{}());
    for (int round = 0; round < kPackageRounds; ++round) {
        std::shuffle(order.begin(), order.end(), shuffle);
        for (std::size_t kind : order)
            growth[kind].push_back(PackageGrowth(folder, kinds[kind]));
    }
    std::filesystem::remove_all(folder);
    std::printf("Ctrl+F12 with the bundled package: %.2f ms; bare cycle importing _gta_native and its %zu "
                "standard modules: "
                "%.2f ms (medians of %d)\n",
                hostReload * 1e3, moduleCount, bareReload * 1e3, kPackageReloads);
    // A figure beside the goal's: what the bundled package's own modules and
    // scripts add to a reload.
    std::printf("  ratio %.2f\n", hostReload / bareReload);
    std::printf("resident growth per reload, KiB, reload %d to %d (median and range of %d runs)\n",
                kPackageMark, kPackageCycles, kPackageRounds);
    std::printf("  %-58s %s\n", "plug-in, bundled package, example scripts, kept vectors", Spread(growth[0]).c_str());
    std::printf("  %-58s %s\n", "bare Py_InitializeEx/Py_FinalizeEx, same standard modules",
                Spread(growth[1]).c_str());
    std::printf("  %-58s %s\n", "  the same without ctypes", Spread(growth[2]).c_str());
    // Only the host's median is held to the goal; the two bare figures are there for comparison.
    // The label repeats the values of kPackageMark and kPackageCycles.
    return RecordGoal("resident growth per reload, bundled package, reload 100 to 1,000", Median(growth[0]),
                      kPackageGoalKiB, " KiB");
}

}  // namespace

int main(int argc, char **argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return Child(argc, argv);
    // With --package alone, the small-package measurements are skipped and the exit status
    // reflects the one memory goal.
    if (argc == 2 && std::strcmp(argv[1], "--package") == 0)
        return RunPackageSection() ? 0 : 1;

    char pattern[] = "/tmp/bench-host-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    std::string folder = pattern;
    WriteSmallPackage(folder);

    double hostReload = 0, bareReload = 0, threadedReload = 0;
    Ratio reload;
    // The fields must stay in the order in which RunReloadBench prints them, with times in
    // seconds. The temporary string lives until the whole call ends, so its c_str() stays valid
    // for sscanf.
    std::sscanf(RunChild(folder, "reload " + std::to_string(kReloadCycles)).c_str(), "reload %lf %lf %lf %lf %lf %lf",
                &hostReload, &bareReload, &threadedReload, &reload.median, &reload.low, &reload.high);
    long hostBefore = 0, hostAfter = 0, bareBefore = 0, bareAfter = 0;
    std::sscanf(RunChild(folder, "memory host " + std::to_string(kMemoryCycles)).c_str(), "memory host %ld %ld",
                &hostBefore, &hostAfter);
    std::sscanf(RunChild(folder, "memory bare " + std::to_string(kMemoryCycles)).c_str(), "memory bare %ld %ld",
                &bareBefore, &bareAfter);
    double hostTick = 0, bareTick = 0, lockedTick = 0, stoppedTurn = 0;
    Ratio frame;
    std::sscanf(RunChild(folder, "tick " + std::to_string(kTickCalls)).c_str(), "tick %lf %lf %lf %lf %lf %lf %lf",
                &hostTick, &bareTick, &lockedTick, &stoppedTurn, &frame.median, &frame.low, &frame.high);
    std::filesystem::remove_all(folder);

    double hostGrowth = static_cast<double>(hostAfter - hostBefore) / kMemoryCycles;
    double bareGrowth = static_cast<double>(bareAfter - bareBefore) / kMemoryCycles;
    std::printf("%-44s %12s %12s %8s\n", "measure (medians; ratios per round)", "host", "bare", "ratio");
    std::printf("%-44s %9.3f ms %9.3f ms %8.3f\n", "reload cycle", hostReload * 1e3, bareReload * 1e3,
                hostReload / bareReload);
    // The ratio here is the median of the per-round ratios, so it need not equal the quotient of
    // the two times beside it.
    std::printf("%-44s %9.3f ms %9.3f ms %8.3f (%.3f-%.3f)\n", "  bare cycle importing threading too",
                hostReload * 1e3, threadedReload * 1e3, reload.median, reload.low, reload.high);
    // Resident memory can stay level or shrink, so a bare growth of zero or less prints a ratio of
    // 0 instead of dividing by it.
    std::printf("%-44s %8.2f KiB %8.2f KiB %8.3f\n", "resident growth per reload (500 reloads)", hostGrowth,
                bareGrowth, bareGrowth > 0 ? hostGrowth / bareGrowth : 0.0);
    std::printf("%-44s %9.1f ns %9.1f ns %8.3f (%.3f-%.3f)\n", "frame with an empty _tick",
                hostTick * 1e9, bareTick * 1e9, frame.median, frame.low, frame.high);
    std::printf("%-44s %9.1f ns %9.1f ns %8.3f\n", "  bare entry inside a std::mutex", hostTick * 1e9,
                lockedTick * 1e9, hostTick / lockedTick);
    std::printf("%-44s %9.1f ns\n", "frame with Python stopped", stoppedTurn * 1e9);
    bool met = RecordGoal("Ctrl+F12 reload / bare cycle importing the same modules", reload.median, kReloadGoal);
    // Unlike &&, the &= still evaluates its right side after a missed goal, so the later goals are
    // measured and recorded too.
    met &= RecordGoal("empty frame / bare entry into Python", frame.median, kFrameGoal);
    met &= RunPackageSection();
    return met ? 0 : 1;
}
