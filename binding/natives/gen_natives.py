#!/usr/bin/env python3
"""Turns the native catalogue (natives.tsv) into the rows that the C++ build expands.

    gen_natives.py CATALOGUE OUTPUT

OUTPUT receives one line per row:
    NATIVE(row, "NAME", 0xHASHULL, ResultClass, ParamTag, ...)
Tags name the types of native/NativeTypes.h. The output is a pure function of
the input, so the build is reproducible. A catalogue that breaks an invariant
is refused with CATALOGUE:LINE: reason, and nothing is written.
"""
import re
import sys

PARAMETER_TAGS = {
    "Any": "Any", "float": "Float", "BOOL": "Bool", "Any *": "AnyPtr", "int": "Int",
    "Ped": "Ped", "char *": "CharPtr", "Vehicle": "Vehicle", "Hash": "Hash",
    "Entity": "Entity", "Player": "Player", "int *": "IntPtr", "Object": "Object",
    "float *": "FloatPtr", "Vector3 *": "Vector3Ptr", "Entity *": "EntityPtr",
    "Object *": "ObjectPtr", "Hash *": "HashPtr", "Vehicle *": "VehiclePtr",
    "Ped *": "PedPtr",
}
RESULT_TAGS = {
    "void": "ResultVoid", "signed": "ResultSigned", "unsigned": "ResultUnsigned",
    "float": "ResultFloat", "Vector3": "ResultVector3", "string": "ResultString",
    "pointer": "ResultPointer",
}
# The result types that each class stands for; the catalogue may not mix them up.
RESULT_TYPES = {
    "void": {"void"}, "signed": {"int", "BOOL", "Ped", "Vehicle", "Entity", "Player", "Object"},
    "unsigned": {"Any", "Hash"}, "float": {"float"}, "Vector3": {"Vector3"},
    "string": {"char *"}, "pointer": {"Any *"},
}
HEADER = ["row", "name", "hash", "result_class", "result_type", "parameter_types", "parameter_names"]
EXPECTED_ROWS = 4824
EXPECTED_PARAMETERS = 10139
EXPECTED_SIGNATURES = 855
MAX_PARAMETERS = 24
NAME = re.compile(r"^[A-Z0-9_]{3,60}$")
HASH = re.compile(r"^0x[0-9A-F]{16}$")


class CatalogueError(Exception):
    pass


def split_list(text):
    return [] if text == "" else [item.strip() for item in text.split(",")]


def parse(path, lines, expect_totals=True):
    """Returns the rows as dicts; raises CatalogueError naming the line."""
    if not lines or lines[0].rstrip("\n").split("\t") != HEADER:
        raise CatalogueError(f"{path}:1: header must be {' '.join(HEADER)}")
    rows, names, hashes = [], {}, {}
    for number, line in enumerate(lines[1:], start=2):
        where = f"{path}:{number}"
        fields = line.rstrip("\n").split("\t")
        if len(fields) != len(HEADER):
            raise CatalogueError(f"{where}: expected {len(HEADER)} columns, found {len(fields)}")
        index, name, hash_text, result_class, result_type, types_text, names_text = fields
        if index != str(len(rows) + 1):
            raise CatalogueError(f"{where}: row number {index} out of order")
        if not HASH.match(hash_text):
            raise CatalogueError(f"{where}: bad hash {hash_text!r}")
        value = int(hash_text, 16)
        if name.startswith("_0x"):
            if name != "_0x" + hash_text[2:]:
                raise CatalogueError(f"{where}: nameless row {name} must be named _0x{hash_text[2:]}")
        elif not NAME.match(name) or name.startswith("__"):
            raise CatalogueError(f"{where}: bad name {name!r}")
        if name in names:
            raise CatalogueError(f"{where}: duplicate name {name} (first at line {names[name]})")
        if value in hashes:
            raise CatalogueError(f"{where}: duplicate hash {hash_text} (first at line {hashes[value]})")
        if result_class not in RESULT_TAGS:
            raise CatalogueError(f"{where}: unknown result class {result_class!r}")
        if result_type not in RESULT_TYPES[result_class]:
            raise CatalogueError(f"{where}: result type {result_type!r} is not of class {result_class}")
        types = split_list(types_text)
        for t in types:
            if t not in PARAMETER_TAGS:
                raise CatalogueError(f"{where}: unknown parameter type {t!r}")
        if len(types) > MAX_PARAMETERS:
            raise CatalogueError(f"{where}: {len(types)} parameters, at most {MAX_PARAMETERS}")
        parameter_names = split_list(names_text)
        if len(parameter_names) != len(types):
            raise CatalogueError(f"{where}: {len(types)} parameter types but {len(parameter_names)} names")
        names[name] = number
        hashes[value] = number
        rows.append({"row": len(rows) + 1, "name": name, "hash": value, "result_class": result_class,
                     "result_type": result_type, "types": types, "names": parameter_names})
    if expect_totals:
        last = len(lines)
        parameters = sum(len(r["types"]) for r in rows)
        signatures = len({(r["result_class"], tuple(r["types"])) for r in rows})
        for what, found, wanted in (("rows", len(rows), EXPECTED_ROWS),
                                    ("parameters", parameters, EXPECTED_PARAMETERS),
                                    ("signatures", signatures, EXPECTED_SIGNATURES)):
            if found != wanted:
                raise CatalogueError(f"{path}:{last}: {found} {what}, expected {wanted}")
    return rows


def render_rows(rows):
    out = ["// Generated from natives.tsv by gen_natives.py; not in git.",
           "// Change the catalogue or the generator instead."]
    for r in rows:
        tags = [RESULT_TAGS[r["result_class"]]] + [PARAMETER_TAGS[t] for t in r["types"]]
        out.append(f'NATIVE({r["row"]}, "{r["name"]}", 0x{r["hash"]:016X}ULL, {", ".join(tags)})')
    return "\n".join(out) + "\n"


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    expect_totals = "--no-totals" not in argv
    if len(args) != 2:
        print("usage: gen_natives.py [--no-totals] CATALOGUE OUTPUT", file=sys.stderr)
        return 2
    catalogue, output = args
    with open(catalogue, encoding="utf-8") as f:
        lines = f.readlines()
    try:
        rows = parse(catalogue, lines, expect_totals)
    except CatalogueError as error:
        print(error, file=sys.stderr)
        return 1
    text = render_rows(rows)
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return 0  # unchanged: keep the timestamp, so nothing rebuilds
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
