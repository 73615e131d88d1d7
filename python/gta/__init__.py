"""Tolvane's script package.

The plug-in imports it from the game's python folder and calls _init() once,
_tick() every frame, _key(...) for every keyboard event and _exit() before the
interpreter stops. The scripts of python/scripts use the names below:

    import gta
    from gta import natives, world

    def on_tick():
        ...

The object model, menus, settings, the pointer cells and gta.ui are imported
when a script first uses them (gta.Vehicle, gta.world, gta.menu, gta.IntOut...),
so a script that uses none of them pays nothing for them.
"""
import importlib

from . import natives
from ._guard import guard_package
from .errors import EntityGone, ModelNotLoaded, NotOnScriptTurn
from .keys import KeyEvent, Keys
from .keytaking import KeyTaker, take_keys
from .report import ScriptThreadLeft, ScriptTimeout
from .runtime import Runtime
from .vector import Vector3
from .waiting import Task, wait
from .watchdog import BOUND_SECONDS as WATCHDOG_SECONDS

# typing takes milliseconds to import: a script that never needs it does not
# pay for it. Type checkers take TYPE_CHECKING as true whatever its value.
TYPE_CHECKING = False
if TYPE_CHECKING:
    from . import game, menu, ui, world
    from .blip import Blip
    from .camera import Camera
    from .entity import Entity, Prop
    from .model import Model
    from .ped import Ped
    from .player import Player
    from .pointers import AnyOut, FloatOut, HashOut, IntArrayOut, IntOut
    from .settings import Settings
    from .vehicle import Vehicle

# Names imported on first use: name -> module.
_LAZY = {"Entity": "entity", "Prop": "entity", "Ped": "ped", "Vehicle": "vehicle", "Player": "player",
         "Model": "model", "Blip": "blip", "Camera": "camera", "Settings": "settings",
         "IntOut": "pointers", "FloatOut": "pointers", "HashOut": "pointers", "AnyOut": "pointers",
         "IntArrayOut": "pointers"}
_LAZY_MODULES = ("world", "game", "menu", "ui")

__all__ = ["natives", "wait", "start", "Task", "Keys", "KeyEvent", "Vector3", "ScriptTimeout", "ScriptThreadLeft",
           "WATCHDOG_SECONDS", "EntityGone", "ModelNotLoaded", "NotOnScriptTurn", "take_keys", "KeyTaker", *_LAZY,
           *_LAZY_MODULES]


def __getattr__(name):
    if name in _LAZY:
        value = getattr(importlib.import_module("gta." + _LAZY[name]), name)
        globals()[name] = value
        return value
    if name in _LAZY_MODULES:
        return importlib.import_module("gta." + name)
    raise AttributeError("module 'gta' has no attribute %r" % name)


# Bound methods: the plug-in and the scripts keep working whatever happens to
# the names of this module.
_runtime = Runtime()
_init = _runtime.init
_tick = _runtime.tick
_key = _runtime.key
_exit = _runtime.exit
start = _runtime.start

guard_package(__name__)
