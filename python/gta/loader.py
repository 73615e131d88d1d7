"""Finds and imports the scripts of the scripts folder.

Every *.py file and every folder with an __init__.py is a script, loaded in
name order under a module name of its own, gta_scripts.NAME, so that scripts
never collide with each other or with the standard library. Names starting
with a dot (editors' temporary files) are skipped. A file NAME.py beside a
folder NAME/ is reported, and the folder is loaded, as Python's import would.
"""
import gc
import importlib.machinery
import importlib.util
import os
import sys
import types

from .report import say
from .script import Script

PARENT = "gta_scripts"


def find_scripts(folder):
    """The scripts of a folder as Script records, in name order; a missing
    folder has none."""
    try:
        names = sorted(os.listdir(folder))
    except FileNotFoundError:
        return []
    found = {}
    for entry in names:
        if entry.startswith("."):
            continue
        path = os.path.join(folder, entry)
        if entry.endswith(".py") and os.path.isfile(path) and entry != "__init__.py":
            name = entry[:-3]
        elif os.path.isfile(os.path.join(path, "__init__.py")):
            name = entry
        else:
            continue
        other = found.get(name)
        if other is None:
            found[name] = Script(name, path)
            continue
        package = other if os.path.isdir(other.path) else Script(name, path)
        found[name] = package
        say("scripts %s.py and %s/ have the same name: the folder is loaded, the file is not; "
            "rename one of them" % (name, name))
    return list(found.values())


def make_parent(folder):
    """The package that holds every script module; its path lets a folder
    script import its own submodules with relative imports."""
    parent = types.ModuleType(PARENT, "The scripts of %s" % folder)
    parent.__path__ = [folder]
    sys.modules[PARENT] = parent
    return parent


class _ExactSourceLoader(importlib.machinery.SourceFileLoader):
    """Checks cached bytecode against the source's time to the microsecond:
    the standard check counts whole seconds, so an edit of the same size
    within the second of the last import would run the old code."""

    def path_stats(self, path):
        info = os.stat(path)
        return {"mtime": info.st_mtime_ns // 1000, "size": info.st_size}


def load(script):
    """Imports a script. On failure the script's module is forgotten and the
    exception propagates."""
    module_name = PARENT + "." + script.name
    if os.path.isdir(script.path):
        path = os.path.join(script.path, "__init__.py")
        located = importlib.util.spec_from_file_location(
            module_name, path, loader=_ExactSourceLoader(module_name, path),
            submodule_search_locations=[script.path])
    else:
        located = importlib.util.spec_from_file_location(
            module_name, script.path, loader=_ExactSourceLoader(module_name, script.path))
    module = importlib.util.module_from_spec(located)
    sys.modules[module_name] = module
    try:
        located.loader.exec_module(module)
    except BaseException:
        sys.modules.pop(module_name, None)
        raise
    script.module = module
    script.take_handlers()


def unload_all():
    """Forgets every script module and clears its names, so that the objects
    of the scripts die now, while the package can still report an exception
    of their __del__, rather than in the interpreter's shutdown, which would
    only print it. Returns those exceptions, each with a note of where."""
    names = [name for name in sys.modules if name == PARENT or name.startswith(PARENT + ".")]
    modules = [sys.modules.pop(name) for name in names]
    ignored = []

    def keep(unraisable):
        error = unraisable.exc_value
        if error is None:
            error = unraisable.exc_type()
        where = unraisable.err_msg or "Exception ignored in"
        if unraisable.object is not None:
            try:
                where += ": %r" % (unraisable.object,)
            except Exception:
                where += ": an object of type %s" % type(unraisable.object).__name__
        error.__traceback__ = unraisable.exc_traceback
        ignored.append((error, where))

    previous, sys.unraisablehook = sys.unraisablehook, keep
    try:
        for module in reversed(modules):
            module.__dict__.clear()
        del modules
        gc.collect()
    finally:
        sys.unraisablehook = previous
    return ignored
