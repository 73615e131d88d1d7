// The plug-in's own built-in module _tolvane, beside _gta_native: what the
// package needs from C that the natives' module, whose contents are fixed,
// cannot hold. The interpreter host enters it into the table of built-in
// modules; it is not exported from the plug-in.
#pragma once

#include <Python.h>

extern "C" __attribute__((visibility("default"))) PyObject *PyInit__tolvane();
