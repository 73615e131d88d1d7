// The plug-in's own built-in module _tolvane, beside _gta_native: what the
// package needs from C that the natives' module, whose contents are fixed,
// cannot hold. The interpreter host enters it into the table of built-in
// modules, so the plug-in does not export its initialiser (its one export is
// _gta_native's). On Linux the binding's test module, whose symbols are
// hidden by default, shows it to the interpreter that loads it by file.
#pragma once

#include <Python.h>

#if defined(_WIN32)
extern "C" PyObject *PyInit__tolvane();
#else
extern "C" __attribute__((visibility("default"))) PyObject *PyInit__tolvane();
#endif
