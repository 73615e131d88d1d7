#include "pyhost/InterpreterSymbols.h"

#include <Python.h>
#include <dlfcn.h>

namespace {

void *SharedInterpreter = nullptr;

}  // namespace

void ShareInterpreterSymbols() {
    // The game loads the plug-in with its own symbol scope, so libpython came
    // in privately; extension modules from lib-dynload are not linked against
    // it and expect its symbols to be global. The handle is never closed: those
    // modules stay mapped, bound to libpython, after the plug-in unloads.
    if (SharedInterpreter != nullptr)
        return;
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&Py_InitializeEx), &info) == 0 ||
        info.dli_fname == nullptr)
        return;
    SharedInterpreter = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
}
