#include "pyhost/TurnClock.h"

// QueryPerformanceCounter, through the interpreter.
_PyTime_t TurnClock() { return _PyTime_GetMonotonicClock(); }
