#!/usr/bin/env python3
"""Writes natives.pyi, the typed signatures of every native, from the catalogue
and the names table.

    gen_stub.py CATALOGUE NAMES OUTPUT

Editors and type checkers read it beside gta/natives.py. Each native is listed
under today's name where gta.natives answers to it, with its older catalogue
name as an alias, and in its namespace as a class attribute
(natives.ENTITY.SET_ENTITY_COORDS). Parameters are positional-only, as the
binding takes no keywords; their Python types follow the catalogue's
parameter types, which is what a call converts by, and their names are
today's where today's parameter list is as long as the catalogue's. Where
today's signature differs, the docstring gives it.

The output is a pure function of the inputs; tables that break an invariant
are refused with FILE:LINE: reason, and nothing is written.
"""
import keyword
import sys
from collections import defaultdict

from native_tables import generate, top_level_alias

PARAMETER_TYPES = {
    "Any": "int", "BOOL": "int", "int": "int", "Hash": "int",
    "Ped": "int", "Vehicle": "int", "Entity": "int", "Player": "int", "Object": "int",
    "float": "float",
    "char *": "str | None",
    "int *": "IntOut | IntArrayOut | None", "Entity *": "IntOut | None", "Ped *": "IntOut | None",
    "Vehicle *": "IntOut | None", "Object *": "IntOut | None",
    "float *": "FloatOut | None",
    "Hash *": "HashOut | None",
    "Any *": "HashOut | NativePointer | None",
    "Vector3 *": "Vector3 | None",
}
RESULTS = {
    "void": "None", "signed": "int", "unsigned": "int", "float": "float", "Vector3": "Vector3",
    "string": "str | None", "pointer": "NativePointer | None",
}

HEADER = '''\
# natives.pyi: generated from natives.tsv and native-names.tsv by gen_stub.py.
# Not in git; change the tables or the generator.
"""Signatures of the game's natives, for editors and type checkers."""
from typing import Any, overload

from gta.pointers import FloatOut, HashOut, IntArrayOut, IntOut
from gta.vector import Vector3


class NativePointer:
    """An address that the game owns, returned by the few natives that return
    one; pass it on to natives that take an `Any *`."""
    def __int__(self) -> int: ...


InvokeArgument = int | float | str | Vector3 | IntOut | FloatOut | HashOut | IntArrayOut | NativePointer | None


@overload
def invoke(hash: int, /, *args: InvokeArgument) -> int: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: None) -> None: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[bool]) -> bool: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[int]) -> int: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[float]) -> float: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[str]) -> str | None: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[Vector3]) -> Vector3: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: str) -> Any:
    """Calls the native with this hash, which the catalogue may lack.

    Arguments convert by their Python type; the result by `result`: None,
    int, bool, float, str, Vector3, or a native type name ("Hash", "Any *").
    """

'''


def _python_name(name, taken):
    if not name.isidentifier():
        name = "p"
    if keyword.iskeyword(name) or keyword.issoftkeyword(name):
        name += "_"
    unique, n = name, 2
    while unique in taken:
        unique, n = "%s%d" % (name, n), n + 1
    taken.add(unique)
    return unique


def _catalogue_spelling(today_type):
    """Today's type as the catalogue writes the same type: "const char*" is "char *"."""
    bare = today_type.removeprefix("const ").replace(" ", "")
    return bare[:-1] + " *" if bare.endswith("*") else bare


def _c_signature(name, parameters, result_type):
    return "%s(%s) -> %s" % (name, ", ".join("%s %s" % (t, p) for p, t in parameters), result_type)


def _docstring(native, today, top_name, catalogue_names):
    lines = []
    if today is None:
        parameters = native.parameters
    else:
        same_length = len(today.parameters) == len(native.parameters)
        names = [p for p, _ in (today.parameters if same_length else native.parameters)]
        parameters = list(zip(names, [t for _, t in native.parameters]))
    lines.append(_c_signature(top_name, parameters, native.result_type))
    place = "hash %s" % native.hash_text
    if today is not None:
        place = "%s.%s; %s" % (today.namespace, today.name, place)
    lines.append(place)
    if today is not None:
        if top_name != native.name:
            lines.append("Older name: %s." % native.name)
        elif today.name != native.name:
            lines.append("Today's name is %s, which at the top level stays the catalogue name of another "
                         "native: use %s.%s." % (today.name, today.namespace, today.name))
        today_signature = [_catalogue_spelling(t) for _, t in today.parameters + [("", today.result_type)]]
        if today_signature != [t for _, t in native.parameters + [("", native.result_type)]]:
            lines.append("Today: %s." % _c_signature(today.name, today.parameters, today.result_type))
            if len(today.parameters) != len(native.parameters):
                lines.append("Calls take the catalogue's parameters above (%d), not today's (%d)."
                             % (len(native.parameters), len(today.parameters)))
    return parameters, "\n\n    ".join(lines)


def stub_function(native, today, top_name, catalogue_names):
    parameters, doc = _docstring(native, today, top_name, catalogue_names)
    taken = set()
    python_names = [_python_name(p, taken) for p, _ in parameters]
    signature = ", ".join("%s: %s" % (n, PARAMETER_TYPES[t]) for n, (_, t) in zip(python_names, parameters))
    if parameters:
        signature += ", /"
    text = 'def %s(%s) -> %s:\n    """%s"""\n' % (top_name, signature, RESULTS[native.result_class], doc)
    if top_name != native.name:
        text += "%s = %s  # older name\n" % (native.name, top_name)
    return text


def render(catalogue, names):
    catalogue_names = {n.name for n in catalogue}
    today_of_row = {t.row: t for t in names}
    parts, namespaces = [HEADER], defaultdict(list)
    for native in catalogue:
        today = today_of_row.get(native.row)
        top_name = today.name if today is not None and top_level_alias(today, catalogue_names) else native.name
        parts.append("\n" + stub_function(native, today, top_name, catalogue_names))
        if today is not None:
            namespaces[today.namespace].append((today.name, top_name))
    for namespace in sorted(namespaces):
        parts.append('\n\nclass %s:\n    """The %s natives, under today\'s names."""\n' % (namespace, namespace))
        parts.extend("    %s = %s\n" % entry for entry in namespaces[namespace])
    return "".join(parts)


if __name__ == "__main__":
    sys.exit(generate(sys.argv, "gen_stub.py", render))
