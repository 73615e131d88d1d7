#!/usr/bin/env python3
"""Writes the API reference of the gta package from its docstrings, with pydoc.

    gen_reference.py PACKAGE_PARENT CATALOGUE OUTPUT_FOLDER

One HTML page per public module (gta.html links the others), and an index.
The package is imported without the game: the plug-in's modules are stood in
for by modules whose every native is a placeholder, so the build needs
neither the plug-in nor the interpreter it embeds.
"""
import importlib.abc
import importlib.machinery
import os
import pydoc
import sys
import types

PUBLIC = ("gta", "gta.ui", "gta.entity", "gta.ped", "gta.vehicle", "gta.model", "gta.player",
          "gta.game", "gta.world", "gta.blip", "gta.camera", "gta.menu", "gta.settings", "gta.errors",
          "gta.keys", "gta.keytaking", "gta.vector", "gta.pointers", "gta.waiting")
# The plug-in's built-in modules and the companion modules beside the package:
# whatever of these names the interpreter cannot find is stood in for.
BINDINGS = ("_gta", "_tolvane")


class _Placeholder:
    """Whatever the package takes from a stood-in module: callable, and a base
    class for the package's own (Vector3 derives from the plug-in's record)."""

    def __init__(self, *args, **kwargs):
        pass


class _Reader:
    """Stands for the plug-in's getters written in C (NativeReader): the
    property shows the doc of the Python getter that one wraps."""

    def __init__(self, slot, exists, native, arguments, getter):
        self.__wrapped__ = getter
        self.__doc__ = getter.__doc__


class _Binding(types.ModuleType):
    def __init__(self, name, natives):
        super().__init__(name, "Stands in for the plug-in's %s while the reference is written." % name)
        self._natives = natives

    def __getattr__(self, name):
        if name.startswith("__"):
            raise AttributeError(name)
        if name == "NativeReader":
            return _Reader
        return type(name, (_Placeholder,), {"__module__": self.__name__})

    def __dir__(self):
        return list(self._natives)


class _Finder(importlib.abc.MetaPathFinder, importlib.abc.Loader):
    def __init__(self, natives):
        self.natives = natives

    def find_spec(self, name, path=None, target=None):
        if name.startswith(BINDINGS) and "." not in name:
            return importlib.machinery.ModuleSpec(name, self)
        return None

    def create_module(self, found):
        return _Binding(found.name, self.natives)

    def exec_module(self, module):
        pass


def catalogue_names(path):
    with open(path, encoding="utf-8") as f:
        rows = f.read().splitlines()[1:]
    return [row.split("\t")[1] for row in rows if row]


def main(argv):
    if len(argv) != 4:
        print("usage: gen_reference.py PACKAGE_PARENT CATALOGUE OUTPUT_FOLDER", file=sys.stderr)
        return 2
    parent, catalogue, output = argv[1:]
    sys.path.insert(0, parent)
    sys.meta_path.append(_Finder(catalogue_names(catalogue)))
    os.makedirs(output, exist_ok=True)
    html = pydoc.HTMLDoc()
    for name in PUBLIC:
        module = importlib.import_module(name)
        page = html.page(pydoc.describe(module), html.document(module, name))
        with open(os.path.join(output, name + ".html"), "w", encoding="utf-8") as f:
            f.write(page)
    with open(os.path.join(output, "index.html"), "w", encoding="utf-8") as f:
        links = "".join('<li><a href="%s.html">%s</a></li>\n' % (n, n) for n in PUBLIC)
        f.write("<!doctype html>\n<title>gta API reference</title>\n<h1>gta API reference</h1>\n"
                "<ul>\n%s</ul>\n" % links)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
