// _gta_turns, the built-in module through which the script package stops a
// turn that ran too long, whatever the script does to stay in it.
#pragma once

#include <Python.h>

// Its initialiser, for the table of built-in modules; not exported.
PyObject *InitTurnModule();
