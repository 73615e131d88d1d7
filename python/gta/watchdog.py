"""Stops a script that runs too long in one turn.

Each turn begins with begin_turn(), or, in a loop of turns, with lap() at the
end of the turn before (the frame's on_tick turns run in run_turns(), which
does the same in C): the plug-in's _gta_turns counts them and times them on a
thread of its own, without the interpreter lock. Once a turn has lasted the
bound, ScriptTimeout is raised in it at the interpreter's next
chance (also the moment a long C call that holds the interpreter returns, on
the line that made it), and again at every line of script code that the turn
runs after that, so that a bare `except:` cannot keep the turn going. The
runtime also times every turn where it runs (lap() reads the clock once
between two turns), and stops the script of a turn that ended by itself
after the bound.
"""
import os
import threading

import _gta_turns

from .report import ScriptTimeout

BOUND_SECONDS = 5.0
# Tests shorten the bound; the game never sets this.
BOUND_VARIABLE = "TOLVANE_WATCHDOG_SECONDS"
# Code that an interruption leaves to run: the package, which ends the turn,
# and the standard library and import system, so that their clean-up (a lock
# released, a half-imported module forgotten) is never cut short. The
# exception comes back at the next line of script code.
_EXEMPT = (os.path.dirname(os.path.abspath(__file__)) + os.sep,
           os.path.dirname(os.__file__) + os.sep, "<frozen ")

# Called as each turn begins; returns its start, on time.monotonic()'s clock.
begin_turn = _gta_turns.begin
# Called as each turn ends, which begins the next: None, or the seconds that
# the turn took when it reached the slow bound that the watchdog was given.
lap = _gta_turns.lap
# Runs the turns of a tuple of (script, function) pairs, as lap() times them
# and setting the runtime's `current`, until one raises or is slow:
# run_turns(runtime, turns, start) -> None or (index, seconds or None,
# exception or None).
run_turns = _gta_turns.run_turns
raise_in_thread = _gta_turns.raise_in_thread
# False while the plug-in unloads and the scripts stop off the script fiber.
natives_open = _gta_turns.natives_open


def bound_from_environment():
    text = os.environ.get(BOUND_VARIABLE)
    if text:
        try:
            value = float(text)
        except ValueError:
            value = 0.0
        if value > 0.0:
            return value
    return BOUND_SECONDS


class Watchdog:
    def __init__(self, runtime, bound, slow):
        self.runtime = runtime
        self.bound = bound
        self.slow = slow                      # what lap() reports
        self.target = threading.get_ident()   # the script fiber's thread

    def start(self):
        _gta_turns.watch(self.runtime, self.bound, ScriptTimeout, _EXEMPT, self.slow)

    def stop(self):
        _gta_turns.unwatch()

    def calm(self):
        """Ends an interruption; called on the fiber once the turn is over,
        before any code outside the package runs."""
        _gta_turns.calm()
