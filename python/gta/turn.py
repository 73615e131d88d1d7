"""Which thread runs the scripts' turns, and the check that the object model
makes before it calls a native.

The game calls natives safely only on its script thread, where every handler
and coroutine of every script runs. A thread that a script starts runs beside
it; a native called there may crash the game, so the object model refuses
such calls with NotOnScriptTurn. The check reads a per-thread flag that only
the thread of the turns has set, kept by the plug-in's _tolvane so that the
object model's getters written in C test the same flag: the hot paths in
Python inline it as `if not _turn.on: turn.refuse()`.
"""
from __future__ import annotations

from threading import get_ident as _ident

from _tolvane import turn as state

from .errors import NotOnScriptTurn

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import NoReturn

# The ident of the thread that runs the turns; None before the runtime starts
# and after it has stopped, so that nothing is called then.
thread: int | None = None
# The runtime whose turns these are (gta.runtime.Runtime).
runtime = None


def enter(owner) -> None:
    """The runtime starts or stops on the calling thread: from now on turns
    run here."""
    global thread, runtime
    thread = _ident()
    runtime = owner
    state.on = True


def leave() -> None:
    global thread
    thread = None
    state.on = False


def refuse() -> NoReturn:
    if thread is None:
        raise NotOnScriptTurn("the gta object model works only while the scripts run "
                              "(the scripts have stopped, or have not started)")
    raise NotOnScriptTurn("the gta object model was called from a thread of a script's own; "
                          "the game's natives are safe only on its script thread: call it from "
                          "a handler or a coroutine (gta.start) instead")


def check() -> None:
    """Raises NotOnScriptTurn unless the calling thread runs the turns."""
    if not state.on:
        refuse()


def current_script():
    """The script whose turn runs, or None between turns."""
    return runtime.current if runtime is not None else None


def report(error: BaseException, what: str) -> None:
    """Reports an exception in the log as a handler's is, naming the script
    whose turn runs and what failed, without stopping the script."""
    from .report import describe, say
    script = current_script()
    owner = describe(script) if script is not None else "no script"
    if runtime is not None:
        runtime.failures.add(error, "in %s of %s; the script goes on" % (what, owner))
    say("%s failed in %s: %s (traceback in tolvane.wrapper.log)"
        % ("script '%s'" % script.name if script is not None else "code", what, type(error).__name__))
