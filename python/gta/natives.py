"""Every game native, under its catalogue name and under today's name.

    natives.GET_PLAYER_PED(0)
    natives.BEGIN_TEXT_COMMAND_THEFEED_POST("STRING")   # today's name
    natives._SET_NOTIFICATION_TEXT_ENTRY("STRING")      # the same function
    natives.ENTITY.SET_ENTITY_COORDS(ped, x, y, z, False, False, False, True)
    natives.invoke(0x2B8E4F1A0B2C3D4E, ped, 1.5, result=float)

The names are the binding's own functions, each taken from _gta_native the
first time it is asked for and kept here, so that a call through this module
costs no more than a call of _gta_native itself. Today's names and the
namespaces come from natives.names beside this file, read the first time a
script asks for a name that the catalogue does not have. Where today's name of one native
is the catalogue name of another, the catalogue's meaning is kept at the top
level; the namespace has today's. invoke calls natives by hash, also those that
the catalogue lacks. natives.pyi, generated from both tables, gives editors
every signature.
"""
import _gta_native

_NAMES_FILE = "natives.names"


def _is_native(name):
    # Natives are upper case (named ones and _0x... hash names); the binding's
    # Vector3 functions and module attributes are not.
    return name.isupper() or name.startswith("_0x")


class Namespace:
    """The natives of one area of the game, under today's names."""
    __slots__ = ("_name", "__dict__")

    def __init__(self, name, functions):
        object.__setattr__(self, "_name", name)
        self.__dict__.update(functions)

    def __setattr__(self, name, value):
        raise AttributeError("natives.%s is read-only" % self._name)

    __delattr__ = __setattr__

    def __getattr__(self, name):
        raise AttributeError("natives.%s has no native %r" % (self._name, name))

    def __repr__(self):
        return "<natives.%s: %d natives>" % (self._name, len(self.__dict__))


_loaded = False


def _load_names():
    """Adds today's names and the namespaces to this module, once."""
    global _loaded
    import os
    module = globals()
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), _NAMES_FILE)
    with open(path, encoding="utf-8") as f:
        rows = f.read().splitlines()[1:]
    spaces = {}
    for row in rows:
        space, old, new, top = row.split("\t")
        function = getattr(_gta_native, old)
        spaces.setdefault(space, {})[new or old] = function
        if top:
            module[new] = function
    for space, functions in spaces.items():
        module[space] = Namespace(space, functions)
    _loaded = True


def __getattr__(name):
    # Runs for the names not yet looked up here.
    if _is_native(name):
        function = getattr(_gta_native, name, None)
        if function is not None:
            globals()[name] = function
            return function
    if name == "invoke":
        from _tolvane import invoke
        globals()["invoke"] = invoke
        return invoke
    if name == "__all__":
        # `from gta.natives import *` takes every native, not only those asked for so far.
        return sorted(n for n in set(globals()) | _catalogue() if not n.startswith("_"))
    if not _loaded and name.isupper() and not name.startswith("__"):
        _load_names()
        if name in globals():
            return globals()[name]
    raise AttributeError("gta.natives has no native %r" % name)


def _catalogue():
    return {name for name in vars(_gta_native) if _is_native(name)}


def __dir__():
    if not _loaded:
        _load_names()
    return sorted(set(globals()) | _catalogue() | {"invoke"})
