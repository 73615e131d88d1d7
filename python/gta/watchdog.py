"""Interrupts a script that runs too long in one turn.

A daemon thread samples which turn runs (the runtime's `current` script and
its turn counter `serial`); when one turn has lasted the bound, it raises
ScriptTimeout asynchronously in the thread state on which scripts run. The
exception arrives at the script's next bytecode, so a script blocked inside
one long C call (a sleep, a lock) is interrupted only when that call returns.
"""
import ctypes
import os
import threading
from time import monotonic

from .report import ScriptTimeout

BOUND_SECONDS = 5.0
# Tests shorten the bound; the game never sets this.
BOUND_VARIABLE = "TOLVANE_WATCHDOG_SECONDS"

_set_async_exc = ctypes.pythonapi.PyThreadState_SetAsyncExc
_set_async_exc.argtypes = (ctypes.c_ulong, ctypes.py_object)
_set_async_exc.restype = ctypes.c_int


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


def raise_in_thread(ident, exception_class):
    """Schedules exception_class in the thread state of ident; whether one was found."""
    return _set_async_exc(ident, exception_class) == 1


class Watchdog:
    def __init__(self, runtime, bound):
        self.runtime = runtime
        self.bound = bound
        self.poll = min(0.25, bound / 10.0)
        self.target = threading.get_ident()   # the script fiber's thread state
        self.fired = None                      # (script, serial) last interrupted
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

    def _watch(self):
        runtime = self.runtime
        seen, since = None, 0.0
        while not self._stop.wait(self.poll):
            script = runtime.current
            if script is None:
                seen = None
                continue
            turn = (script, runtime.serial)
            now = monotonic()
            if turn != seen:
                seen, since = turn, now
            elif now - since >= self.bound:
                # No blocking call between this test and the raise: the script
                # cannot finish its turn in between, as this thread holds the GIL.
                if runtime.current is script and runtime.serial == turn[1]:
                    self.fired = turn
                    raise_in_thread(self.target, ScriptTimeout)
                since = now   # interrupt again if the script swallows it
