// What the host benchmarks share: a game folder with a small package, clocks,
// resident memory, and the bare interpreter cycle that the host is measured
// against.
#pragma once

#include <Python.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

// Writes python/gta (four empty entry points) under the folder.
void WriteSmallPackage(const std::string &folder);

double SecondsSince(std::chrono::steady_clock::time_point start);
double Median(std::vector<double> values);
// Resident set size of this process, in KiB.
long ResidentKiB();

// Py_InitializeEx(0) and the import of the same package from the same folder,
// then its _init; and its _exit and Py_Finalize: the bare interpreter's part of
// a reload. With threading, threading is imported first, as the host does.
void BareStart(bool threading = false);
// Seconds of one Ctrl+F12 cycle of the host (Py3kFinalize, Py3kInitialize),
// from a running interpreter; leaves it stopped.
double TimeHostReload();
void BareStop();

// Each measurement runs in a process of its own, in the benchmark's folder.
void RunReloadBench(int cycles);
void RunMemoryBench(const char *which, int cycles);
void RunTickBench(long calls);
// The bundled package: ListPackageModules writes the standard modules that it
// imports, which the bare cycle of RunPackageMemoryBench then imports.
void ListPackageModules();
void RunPackageMemoryBench(const std::string &which, int mark, int cycles, const std::string &leaveOut);
// The listed modules, but for one (and its submodules) when it is named.
std::vector<std::string> ReadModuleList(const std::string &leaveOut);
// Py_InitializeEx(0), the imports of the modules, Py_FinalizeEx.
void BareCycle(const std::vector<std::string> &modules);
// Ctrl+F12 with the bundled package against BareCycle of its standard
// modules, alternating; prints both medians.
void RunPackageReloadBench(int cycles);
