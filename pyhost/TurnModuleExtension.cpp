// _gta_turns as an extension module of a plain interpreter, for what runs the
// package outside the game (the benchmarks): the plug-in's own code, not a
// stand-in.
#include "pyhost/TurnModule.h"

PyMODINIT_FUNC PyInit__gta_turns() { return InitTurnModule(); }
