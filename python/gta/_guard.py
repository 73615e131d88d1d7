"""Keeps scripts from rebinding or deleting the names of the gta modules.

All scripts of one interpreter share these modules: a script that replaced
gta.wait or deleted gta.natives would break every script loaded after it.
"""
import sys
import types


class GuardedModule(types.ModuleType):
    # New names may be added (the import system adds submodules this way);
    # a bound name keeps its object.
    def __setattr__(self, name, value):
        if name == "__class__":
            raise AttributeError("%s.__class__ cannot be rebound" % self.__name__)
        current = self.__dict__.get(name, _MISSING)
        if current is not _MISSING and current is not value:
            raise AttributeError("%s.%s cannot be rebound: the gta modules are shared by all scripts"
                                 % (self.__name__, name))
        super().__setattr__(name, value)

    def __delattr__(self, name):
        if name in self.__dict__:
            raise AttributeError("%s.%s cannot be deleted: the gta modules are shared by all scripts"
                                 % (self.__name__, name))
        super().__delattr__(name)


_MISSING = object()


def guard(module_name):
    sys.modules[module_name].__class__ = GuardedModule
