"""Tolvane's script package.

The plug-in imports it from the game's python folder and calls _init() once,
_tick() every frame, _key(...) for every keyboard event and _exit() before the
interpreter stops. The scripts of python/scripts use the names below:

    import gta
    from gta import natives, world

    def on_tick():
        ...

The object model, menus, settings, the pointer cells, Keys and gta.ui are
imported when a script first uses them (gta.Vehicle, gta.world, gta.menu,
gta.IntOut, gta.Keys...), so a script that uses none of them pays nothing for
them; the runtime, when the plug-in first calls the package.
"""
import sys

from . import natives
from ._guard import guard_package
from .errors import EntityGone, ModelNotLoaded, NotOnScriptTurn
from .keytaking import KeyTaker, take_keys
from .vector import Vector3
from .waiting import Task, wait

# typing takes milliseconds to import: a script that never needs it does not
# pay for it. Type checkers take TYPE_CHECKING as true whatever its value.
TYPE_CHECKING = False
if TYPE_CHECKING:
    from typing import Any, Coroutine

    from . import game, menu, ui, world
    from .blip import Blip
    from .camera import Camera
    from .entity import Entity, Prop
    from .keys import KeyEvent, Keys
    from .model import Model
    from .ped import Ped
    from .player import Player
    from .pointers import AnyOut, FloatOut, HashOut, IntArrayOut, IntOut
    from .report import ScriptThreadLeft, ScriptTimeout
    from .runtime import Runtime
    from .settings import Settings
    from .vehicle import Vehicle
    from .watchdog import BOUND_SECONDS as WATCHDOG_SECONDS

# Names imported on first use: name -> module, or module.name where the
# module's name for it differs.
_LAZY = {"Entity": "entity", "Prop": "entity", "Ped": "ped", "Vehicle": "vehicle", "Player": "player",
         "Model": "model", "Blip": "blip", "Camera": "camera", "Settings": "settings",
         "IntOut": "pointers", "FloatOut": "pointers", "HashOut": "pointers", "AnyOut": "pointers",
         "IntArrayOut": "pointers", "ScriptTimeout": "report", "ScriptThreadLeft": "report",
         "Runtime": "runtime", "WATCHDOG_SECONDS": "watchdog.BOUND_SECONDS", "Keys": "keys", "KeyEvent": "keys"}
_LAZY_MODULES = ("world", "game", "menu", "ui")

__all__ = ["natives", "wait", "start", "Task", "Vector3", "EntityGone", "ModelNotLoaded", "NotOnScriptTurn",
           "take_keys", "KeyTaker", *(name for name in _LAZY if name != "Runtime"), *_LAZY_MODULES]


def _submodule(name):
    # importlib.import_module without importing importlib (and warnings): the
    # guard looks up a lazy module's name when the import system binds it here.
    __import__("gta." + name)
    return sys.modules["gta." + name]


def __getattr__(name):
    if name in _LAZY:
        module, _, attribute = _LAZY[name].partition(".")
        value = getattr(_submodule(module), attribute or name)
        globals()[name] = value
        return value
    if name in _LAZY_MODULES:
        return _submodule(name)
    if name == "_runtime":
        return _made_runtime()
    raise AttributeError("module 'gta' has no attribute %r" % name)


def __dir__():
    # The names imported on first use too (for completion, and the reference).
    return sorted(set(globals()) | set(_LAZY) | set(_LAZY_MODULES))


# The plug-in takes _init, _tick, _key and _exit from this module's namespace
# when it imports the package, and calls _init() at once. The runtime behind
# them, with the console, the loader and the reloader, is made when one of
# them, gta.start or gta._runtime is first used: importing the package outside
# the game costs none of it. They call it through _current, which the guard
# keeps scripts from rebinding.
class _Unmade:
    """Stands for the runtime in the entry points until it is made."""
    __slots__ = ()

    def __getattr__(self, name):
        return getattr(_made_runtime(), name)


_current = _Unmade()


def _made_runtime():
    """The package's one runtime, made the first time it is needed."""
    global _current
    runtime = globals().get("_runtime")
    if runtime is None:
        from .runtime import Runtime
        runtime = globals().setdefault("_runtime", Runtime())
        _current = runtime
    return runtime


def _init():
    return _current.init()


def _tick():
    return _current.tick()


def _key(key, down, alt=False, ctrl=False, shift=False):
    return _current.key(key, down, alt, ctrl, shift)


def _exit():
    return _current.exit()


def start(coroutine: "Coroutine[Any, Any, object]") -> Task:
    """Runs a coroutine of the calling script: it first runs in this frame's
    coroutine step (the next frame's, when started from a coroutine)."""
    return _current.start(coroutine)


guard_package(__name__)
