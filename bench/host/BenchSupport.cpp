/*
 * Supplies the clocks, the memory reading and the two reload cycles that the benchmarks compare.
 * BareStart and BareStop drive the interpreter directly and must be paired, while TimeHostReload
 * goes through the host's own start and stop. Both find the package by the working directory, so a
 * child has to run inside the prepared folder.
 */
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "pyhost/PythonHost.h"
#include "support/PyRef.h"

void WriteSmallPackage(const std::string &folder) {
    std::filesystem::create_directories(folder + "/python/gta");
    std::ofstream(folder + "/python/gta/__init__.py") << "def _init(): pass\n"
                                                        "def _tick(): pass\n"
                                                        "def _key(*args, **kwargs): pass\n"
                                                        "def _exit(): pass\n";
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy. An even count yields the upper middle value, so 1, 2, 3, 4 gives 3, and an
// empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The second field of statm counts resident pages; with 4,096-byte pages, 500 of them make 2,000
// KiB.
long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BareStart(bool threading) {
    Py_InitializeEx(0);
    if (threading)
        PyRef::Steal(PyImport_ImportModule("threading"));
    PyObject *path = PySys_GetObject("path");
    PyRef folder = PyRef::Steal(PyUnicode_FromString("python"));
    PyList_Append(path, folder.Get());
    PyRef package = PyRef::Steal(PyImport_ImportModule("gta"));
    PyRef init = PyRef::Steal(PyObject_GetAttrString(package.Get(), "_init"));
    PyRef result = PyRef::Steal(PyObject_CallObject(init.Get(), nullptr));
    if (!result)
        PyErr_Print();
}

void BareStop() {
    PyObject *package = PyImport_AddModule("gta");
    PyRef exit = PyRef::Steal(PyObject_GetAttrString(package, "_exit"));
    PyRef result = PyRef::Steal(PyObject_CallObject(exit.Get(), nullptr));
    // Both references are dropped by hand because their destructors would otherwise run after
    // Py_Finalize, when the objects' interpreter is gone.
    result.Reset();
    exit.Reset();
    Py_Finalize();
}

double TimeHostReload() {
    Py3kInitialize();
    auto start = std::chrono::steady_clock::now();
    Py3kFinalize();
    Py3kInitialize();
    double seconds = SecondsSince(start);
    Py3kFinalize();
    return seconds;
}
