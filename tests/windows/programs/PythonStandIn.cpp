// A stand-in for python311.dll that only lets tolvane.asi load under Wine:
// it exports every name that the plug-in imports, and none of them runs an
// interpreter. Extending the built-in module table fails, so every start of
// the Python side ends at its first step and the plug-in's own code (entry,
// script loop, keyboard hook, log) runs as it does when a start fails.
#include <cstddef>

namespace {

struct InittabEntry {
    const char *name;
    void *initfunc;
};

InittabEntry emptyInittab[1] = {{nullptr, nullptr}};

}  // namespace

extern "C" {

// Every other function: a null pointer, 0 or false, whatever its arguments.
__declspec(dllexport) void *TolvaneStandInNull() { return nullptr; }

// Every variable: zeroed storage that nothing reads while no start succeeds.
__declspec(dllexport) alignas(16) unsigned char TolvaneStandInData[512];

__declspec(dllexport) InittabEntry *PyImport_Inittab = emptyInittab;

__declspec(dllexport) int PyImport_AppendInittab(const char *, void *) { return -1; }

}
