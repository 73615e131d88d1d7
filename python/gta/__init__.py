"""Tolvane's script package.

The plug-in imports it from the game's python folder and calls _init() once,
_tick() every frame, _key(...) for every keyboard event and _exit() before the
interpreter stops. The scripts of python/scripts use the names below:

    import gta
    from gta import natives

    def on_tick():
        ...
"""
from . import natives, ui
from ._guard import guard_package
from .keys import KeyEvent, Keys
from .pointers import AnyOut, FloatOut, HashOut, IntArrayOut, IntOut
from .report import ScriptThreadLeft, ScriptTimeout
from .runtime import Runtime
from .vector import Vector3
from .waiting import Task, wait
from .watchdog import BOUND_SECONDS as WATCHDOG_SECONDS

__all__ = ["natives", "ui", "wait", "start", "Task", "Keys", "KeyEvent", "Vector3", "IntOut", "FloatOut",
           "HashOut", "AnyOut", "IntArrayOut", "ScriptTimeout", "ScriptThreadLeft", "WATCHDOG_SECONDS"]

# Bound methods: the plug-in and the scripts keep working whatever happens to
# the names of this module.
_runtime = Runtime()
_init = _runtime.init
_tick = _runtime.tick
_key = _runtime.key
_exit = _runtime.exit
start = _runtime.start

guard_package(__name__)
