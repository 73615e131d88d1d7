// The clock of the scripts' turns, in nanoseconds on the interpreter's
// monotonic clock (that of time.monotonic()). Every turn of every script
// reads it, so each system's cheapest reading of that clock serves.
#pragma once

#include <Python.h>

_PyTime_t TurnClock();
