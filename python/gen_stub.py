#!/usr/bin/env python3
"""Writes natives.pyi, the typed signatures of every native, from the catalogue.

    gen_stub.py CATALOGUE OUTPUT

Editors and type checkers read it beside gta/natives.py: parameter names and
Python types of each native and of its result. Parameters are positional-only,
as the binding takes no keywords. The output is a pure function of the input;
a catalogue that breaks an invariant is refused with CATALOGUE:LINE: reason,
and nothing is written.
"""
import keyword
import os
import sys

COLUMNS = ["row", "name", "hash", "result_class", "result_type", "parameter_types", "parameter_names"]

PARAMETER_TYPES = {
    "Any": "int", "BOOL": "int", "int": "int", "Hash": "int",
    "Ped": "int", "Vehicle": "int", "Entity": "int", "Player": "int", "Object": "int",
    "float": "float",
    "char *": "str | None",
    "int *": "IntOut | None", "Entity *": "IntOut | None", "Ped *": "IntOut | None",
    "Vehicle *": "IntOut | None", "Object *": "IntOut | None",
    "float *": "FloatOut | None",
    "Hash *": "HashOut | None",
    "Any *": "HashOut | NativePointer | None",
    "Vector3 *": "Vector3 | None",
}
RESULTS = {
    "void": ({"void"}, "None"),
    "signed": ({"int", "BOOL", "Ped", "Vehicle", "Entity", "Player", "Object"}, "int"),
    "unsigned": ({"Any", "Hash"}, "int"),
    "float": ({"float"}, "float"),
    "Vector3": ({"Vector3"}, "Vector3"),
    "string": ({"char *"}, "str | None"),
    "pointer": ({"Any *"}, "NativePointer | None"),
}

HEADER = '''\
# natives.pyi: generated from natives.tsv by gen_stub.py. Not in git; change
# the catalogue or the generator.
"""Signatures of the game's natives, for editors and type checkers."""
from gta.pointers import FloatOut, HashOut, IntOut
from gta.vector import Vector3


class NativePointer:
    """An address that the game owns, returned by the few natives that return
    one; pass it on to natives that take an `Any *`."""
    def __int__(self) -> int: ...

'''


class CatalogueError(Exception):
    pass


def _split(text):
    return [part.strip() for part in text.split(",")] if text.strip() else []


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


def read_catalogue(path):
    """The catalogue's natives as (name, hash, result class, result type,
    [(parameter name, type)]) in catalogue order."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    where = os.path.basename(path)
    if not lines or lines[0].rstrip("\r").split("\t") != COLUMNS:
        raise CatalogueError("%s:1: header is not %s" % (where, "\\t".join(COLUMNS)))
    natives, names, hashes = [], set(), set()
    for number, line in enumerate(lines[1:], 2):
        def fail(reason):
            raise CatalogueError("%s:%d: %s" % (where, number, reason))
        fields = line.rstrip("\r").split("\t")
        if len(fields) != len(COLUMNS):
            fail("%d fields, expected %d" % (len(fields), len(COLUMNS)))
        _, name, hash_text, result_class, result_type, types_text, names_text = fields
        if not name.isidentifier() or keyword.iskeyword(name):
            fail("native name %r is not a Python identifier" % name)
        if name in names:
            fail("duplicate name %s" % name)
        try:
            hash_value = int(hash_text, 16)
        except ValueError:
            fail("hash %r is not hexadecimal" % hash_text)
        if not hash_text.startswith("0x") or not 0 <= hash_value < 2**64:
            fail("hash %r is not a 64-bit 0x... value" % hash_text)
        if hash_value in hashes:
            fail("duplicate hash %s" % hash_text)
        if result_class not in RESULTS:
            fail("unknown result class %r" % result_class)
        if result_type not in RESULTS[result_class][0]:
            fail("result type %r does not belong to result class %s" % (result_type, result_class))
        types, parameter_names = _split(types_text), _split(names_text)
        if len(types) != len(parameter_names):
            fail("%d parameter types but %d parameter names" % (len(types), len(parameter_names)))
        for t in types:
            if t not in PARAMETER_TYPES:
                fail("unknown parameter type %r" % t)
        names.add(name)
        hashes.add(hash_value)
        natives.append((name, hash_text, result_class, result_type, list(zip(parameter_names, types))))
    return natives


def stub_line(native):
    name, hash_text, result_class, result_type, parameters = native
    taken = set()
    python_names = [_python_name(p, taken) for p, _ in parameters]
    signature = ", ".join("%s: %s" % (n, PARAMETER_TYPES[t]) for n, (_, t) in zip(python_names, parameters))
    if parameters:
        signature += ", /"
    native_signature = ", ".join("%s %s" % (t, p) for p, t in parameters)
    return ('def %s(%s) -> %s:\n    """%s(%s) -> %s; hash %s"""\n'
            % (name, signature, RESULTS[result_class][1], name, native_signature, result_type, hash_text))


def render(natives):
    return HEADER + "".join("\n" + stub_line(n) for n in natives)


def main(argv):
    if len(argv) != 3:
        print("usage: gen_stub.py CATALOGUE OUTPUT", file=sys.stderr)
        return 2
    try:
        text = render(read_catalogue(argv[1]))
    except CatalogueError as error:
        print(error, file=sys.stderr)
        return 1
    with open(argv[2], "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
