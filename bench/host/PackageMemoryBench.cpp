// Resident memory growth over a thousand reloads of the bundled package with
// its example scripts and a script that keeps vectors to the end, against the
// bare interpreter's cycle importing the same standard modules. Each runs in a
// fresh process, in a copy of the game folder.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "pyhost/PythonEntry.h"
#include "pyhost/PythonHost.h"
#include "support/PyRef.h"

namespace {

constexpr int kFramesPerRun = 3;
constexpr char kModuleList[] = "standard-modules.txt";

void HostReload() {
    for (int frame = 0; frame < kFramesPerRun; ++frame)
        DispatchTick();
    Py3kFinalize();
    Py3kInitialize();
}

// The standard-library modules that the package and its scripts imported.
void WriteModuleList() {
    EnterPython([] {
        PyRun_SimpleString(
            "import sys\n"
            "with open('standard-modules.txt', 'w') as f:\n"
            "    f.write('\\n'.join(sorted(n for n in sys.modules\n"
            "                              if n.partition('.')[0] in sys.stdlib_module_names)))\n");
    });
}

}  // namespace

std::vector<std::string> ReadModuleList(const std::string &leaveOut) {
    std::vector<std::string> names;
    std::ifstream list(kModuleList);
    for (std::string name; std::getline(list, name);) {
        if (leaveOut.empty() || (name != leaveOut && name.rfind(leaveOut + ".", 0) != 0))
            names.push_back(name);
    }
    return names;
}

void BareCycle(const std::vector<std::string> &modules) {
    Py_InitializeEx(0);
    for (const std::string &name : modules) {
        if (!PyRef::Steal(PyImport_ImportModule(name.c_str())))
            PyErr_Clear();
    }
    Py_FinalizeEx();
}

void ListPackageModules() {
    Py3kInitialize();
    WriteModuleList();
    Py3kFinalize();
}

// which: "host", or "bare" with an optional module (and its submodules) left
// out. Prints the resident size after the mark-th and after the last cycle.
void RunPackageMemoryBench(const std::string &which, int mark, int cycles, const std::string &leaveOut) {
    long atMark = 0, atEnd = 0;
    if (which == "host") {
        Py3kInitialize();
        for (int i = 1; i <= cycles; ++i) {
            HostReload();
            if (i == mark)
                atMark = ResidentKiB();
        }
        atEnd = ResidentKiB();
        Py3kFinalize();
    } else {
        std::vector<std::string> modules = ReadModuleList(leaveOut);
        for (int i = 1; i <= cycles; ++i) {
            BareCycle(modules);
            if (i == mark)
                atMark = ResidentKiB();
        }
        atEnd = ResidentKiB();
        std::printf("modules %zu\n", modules.size());
    }
    std::printf("package %ld %ld\n", atMark, atEnd);
}
