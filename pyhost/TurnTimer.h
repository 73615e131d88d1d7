// Times the scripts' turns without the interpreter lock: a thread of its own
// sees a turn that has lasted the bound even while the turn holds the lock in
// one long C call, and asks the interpreter to run `overran` on the thread of
// the turns at its next chance (a pending call), that is, the moment the call
// returns.
#pragma once

#include <Python.h>

#include <cstdint>

// Starts the timing thread; boundNs and pollNs in nanoseconds of TurnClock. overran receives the number of the turn (as BeginTurn counted it).
void StartTurnTimer(_PyTime_t boundNs, _PyTime_t pollNs, int (*overran)(void *));

// Ends the timing thread and waits for it; a turn it already reported may
// still reach `overran` once.
void StopTurnTimer();

// Notes that a turn begins; returns its start (TurnClock). Called on the
// thread of the turns only.
_PyTime_t BeginTurn();

// Ends the running turn and begins the next at the same moment, with one
// reading of the clock: returns how long the ended turn took. A loop of turns
// begins once and laps after each.
_PyTime_t LapTurn();

// The number of the turn that began last.
std::uint64_t CurrentTurn();
