"""Stops a script that runs too long in one turn.

The runtime notes when each turn starts (`since`) and counts turns (`serial`)
on the script fiber. A daemon thread samples them; once a turn has lasted the
bound, the plug-in's _gta_turns raises ScriptTimeout in it, and again at every
line of script code that the turn runs after that, so that a bare `except:`
cannot keep the turn going: the exception leaves the script at its next line.
A turn inside one long call that holds the interpreter (a C function, a
sleep) is interrupted when the call returns, on the line that made it; and a
turn that ends by itself after the bound is stopped by the runtime, which
times every turn where it runs.
"""
import os
import threading
from time import monotonic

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
    def __init__(self, runtime, bound):
        self.runtime = runtime
        self.bound = bound
        self.poll = min(0.25, bound / 10.0)
        self.target = threading.get_ident()   # the script fiber's thread
        self.fired = None                      # the serial of the turn last interrupted
        _gta_turns.watch()
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._watch, name="gta watchdog", daemon=True)

    def start(self):
        self._thread.start()

    def stop(self):
        self._stop.set()
        if self._thread.is_alive():
            self._thread.join(5.0)

    @property
    def thread(self):
        return self._thread

    def calm(self):
        """Ends an interruption; called on the fiber once the turn is over,
        before any code outside the package runs."""
        _gta_turns.calm()

    def _watch(self):
        runtime = self.runtime
        while not self._stop.wait(self.poll):
            if runtime.current is None:
                continue
            serial = runtime.serial          # read before since: since is as new or newer
            if serial == self.fired or monotonic() - runtime.since < self.bound:
                continue
            if _gta_turns.interrupt(runtime, serial, ScriptTimeout, _EXEMPT):
                self.fired = serial
