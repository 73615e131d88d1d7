"""Keeps scripts from rebinding or deleting the names of the gta modules.

All scripts of one interpreter share these modules: a script that replaced
gta.wait or deleted gta.natives would break every script loaded after it.
"""
import sys
import types


class GuardedModule(types.ModuleType):
    # New names may be added (the import system adds submodules this way);
    # a bound name keeps its object, also one that the module binds only when
    # it is first asked for.
    def __setattr__(self, name, value):
        if name == "__class__":
            raise AttributeError("%s.__class__ cannot be rebound" % self.__name__)
        current = _bound(self, name)
        if current is not _MISSING and current is not value:
            raise AttributeError("%s.%s cannot be rebound: the gta modules are shared by all scripts"
                                 % (self.__name__, name))
        super().__setattr__(name, value)
        # The import system binds each submodule on its package once it has
        # run: one imported later than the package is guarded then.
        if type(value) is types.ModuleType and value.__name__ == "%s.%s" % (self.__name__, name):
            value.__class__ = GuardedModule

    def __delattr__(self, name):
        if _bound(self, name) is not _MISSING:
            raise AttributeError("%s.%s cannot be deleted: the gta modules are shared by all scripts"
                                 % (self.__name__, name))
        super().__delattr__(name)


_MISSING = object()


def _bound(module, name):
    """What a name of the module is bound to, _MISSING if nothing: a name
    that its __getattr__ makes on first use is bound already."""
    namespace = module.__dict__
    if name in namespace:
        return namespace[name]
    lazy = namespace.get("__getattr__")
    if lazy is None:
        return _MISSING
    try:
        return lazy(name)
    except AttributeError:
        return _MISSING


def guard_package(package_name):
    """Guards the package and every submodule of it imported so far; those
    imported later are guarded as they are bound on the package."""
    prefix = package_name + "."
    for name, module in list(sys.modules.items()):
        if (name == package_name or name.startswith(prefix)) and type(module) is types.ModuleType:
            module.__class__ = GuardedModule


def guard(module_name, kind):
    """Guards a module as a kind of GuardedModule of its own, which adds
    properties (gta.world.weather, gta.game.player)."""
    sys.modules[module_name].__class__ = kind
