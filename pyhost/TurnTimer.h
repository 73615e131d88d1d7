// Times the scripts' turns without the interpreter lock: a thread of its own
// sees a turn that has lasted the bound even while the turn holds the lock in
// one long C call, and asks the interpreter to run `overran` on the thread of
// the turns at its next chance (a pending call), that is, the moment the call
// returns.
#pragma once

#include <Python.h>

#include <cstdint>

// Starts the timing thread; boundNs and pollNs in the interpreter's monotonic
// clock. overran receives the number of the turn (as BeginTurn counted it).
void StartTurnTimer(_PyTime_t boundNs, _PyTime_t pollNs, int (*overran)(void *));

// Ends the timing thread and waits for it; a turn it already reported may
// still reach `overran` once.
void StopTurnTimer();

// Notes that a turn begins; returns its start on the interpreter's monotonic
// clock (that of time.monotonic()). Cheap, and safe on any thread.
_PyTime_t BeginTurn();

// The number of the turn that began last.
std::uint64_t CurrentTurn();
