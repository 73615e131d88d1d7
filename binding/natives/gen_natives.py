#!/usr/bin/env python3
"""Turns the native catalogue (natives.tsv) into the rows that the C++ build expands.

    gen_natives.py [--no-totals] [--row-shards N] [--signature-shards M] CATALOGUE OUTPUT

OUTPUT receives one line per row, in catalogue order:
    NATIVE(row, "NAME", 0xHASHULL, ResultClass, ParamTag, ...)
Tags name the types of native/NativeTypes.h (namespace native::tag).

For a build that spreads over several translation units, two more sets of
files are written beside OUTPUT (NativeRows.inc gives the names):
  --row-shards N        NativeRows.0.inc ... : the same lines, split into N
                        runs of consecutive rows;
  --signature-shards M  NativeSignatures.0.inc ... : one line per distinct
                        signature, SIGNATURE(ResultClass, ParamTag, ...), each
                        signature in exactly one of the M files.

The output is a pure function of the input, so the build is reproducible. A
catalogue that breaks an invariant is refused with CATALOGUE:LINE: reason, and
nothing is written. --no-totals skips the checks of the shipped catalogue's
totals, for small fixture catalogues.
"""
import argparse
import os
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


class CatalogueError(Exception):
    pass


# The parameter limit is the native layer's constant, read from its header
# (--limits): one number for the generator and every array sized by it.
LIMITS_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "native", "NativeTypes.h")
LIMIT = re.compile(r"^inline constexpr int kMaxParameters = (\d+);$", re.M)
MAX_PARAMETERS = None  # set by main from the header


def max_parameters(header):
    with open(header, encoding="utf-8") as f:
        found = LIMIT.search(f.read())
    if found is None:
        raise CatalogueError(f"{header}: no line 'inline constexpr int kMaxParameters = N;'")
    return int(found.group(1))

NAME = re.compile(r"^[A-Z0-9_]{3,60}$")
HASH = re.compile(r"^0x[0-9A-F]{16}$")

# The totals of the shipped catalogue: the game versions' native interface.
# A catalogue that differs in any of them is not that interface.
EXPECTED_ROWS = 4824
EXPECTED_PARAMETERS = 10139
EXPECTED_SIGNATURES = 855
# type: (parameters of that type, rows with at least one)
EXPECTED_PER_TYPE = {
    "Any": (3427, 2009), "float": (2418, 799), "BOOL": (1412, 1084), "Any *": (701, 505),
    "int": (607, 420), "Ped": (402, 390), "char *": (312, 234), "Vehicle": (264, 257),
    "Hash": (164, 149), "Entity": (162, 149), "Player": (118, 118), "int *": (75, 39),
    "Object": (23, 23), "float *": (13, 9), "Vector3 *": (12, 10), "Entity *": (7, 7),
    "Object *": (7, 7), "Hash *": (6, 5), "Vehicle *": (5, 5), "Ped *": (4, 4),
}
EXPECTED_PER_CLASS = {
    "void": 2685, "signed": 1167, "unsigned": 782, "float": 113, "Vector3": 47,
    "string": 23, "pointer": 7,
}
# number of parameters: rows with that many
EXPECTED_PER_ARITY = {
    0: 814, 1: 1722, 2: 1139, 3: 386, 4: 238, 5: 138, 6: 109, 7: 65, 8: 54, 9: 45, 10: 35,
    11: 16, 12: 21, 13: 17, 14: 11, 15: 5, 16: 2, 17: 3, 19: 2, 20: 1, 24: 1,
}




def split_list(text):
    return [] if text == "" else [item.strip() for item in text.split(",")]


def parse_row(where, fields, position):
    if len(fields) != len(HEADER):
        raise CatalogueError(f"{where}: expected {len(HEADER)} columns, found {len(fields)}")
    index, name, hash_text, result_class, result_type, types_text, names_text = fields
    if index != str(position):
        raise CatalogueError(f"{where}: row number {index} out of order, expected {position}")
    if not HASH.match(hash_text):
        raise CatalogueError(f"{where}: bad hash {hash_text!r}")
    if name.startswith("_0x"):
        if name != "_0x" + hash_text[2:]:
            raise CatalogueError(f"{where}: nameless row {name} must be named _0x{hash_text[2:]}")
    elif not NAME.match(name) or name.startswith("__"):
        raise CatalogueError(f"{where}: bad name {name!r}")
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
    return {"row": position, "name": name, "hash": int(hash_text, 16), "hash_text": hash_text,
            "result_class": result_class, "result_type": result_type, "types": types,
            "names": parameter_names}


def signature(row):
    return (row["result_class"], tuple(row["types"]))


def check_totals(where, rows):
    def count(what, found, wanted):
        if found != wanted:
            raise CatalogueError(f"{where}: {found} {what}, expected {wanted}")

    count("rows", len(rows), EXPECTED_ROWS)
    count("parameters", sum(len(r["types"]) for r in rows), EXPECTED_PARAMETERS)
    count("signatures", len({signature(r) for r in rows}), EXPECTED_SIGNATURES)
    for t, (parameters, natives) in EXPECTED_PER_TYPE.items():
        count(f"parameters of type {t!r}", sum(r["types"].count(t) for r in rows), parameters)
        count(f"rows with a parameter of type {t!r}", sum(t in r["types"] for r in rows), natives)
    for c, wanted in EXPECTED_PER_CLASS.items():
        count(f"rows of result class {c}", sum(r["result_class"] == c for r in rows), wanted)
    for arity in sorted({len(r["types"]) for r in rows} | set(EXPECTED_PER_ARITY)):
        count(f"rows with {arity} parameters", sum(len(r["types"]) == arity for r in rows),
              EXPECTED_PER_ARITY.get(arity, 0))


def parse(path, lines, expect_totals=True):
    """Returns the rows as dicts; raises CatalogueError naming the line."""
    if not lines or lines[0].rstrip("\n").split("\t") != HEADER:
        raise CatalogueError(f"{path}:1: header must be {' '.join(HEADER)}")
    rows, names, hashes = [], {}, {}
    for number, line in enumerate(lines[1:], start=2):
        where = f"{path}:{number}"
        row = parse_row(where, line.rstrip("\n").split("\t"), len(rows) + 1)
        if row["name"] in names:
            raise CatalogueError(f"{where}: duplicate name {row['name']} (first at line {names[row['name']]})")
        if row["hash"] in hashes:
            raise CatalogueError(f"{where}: duplicate hash {row['hash_text']} (first at line {hashes[row['hash']]})")
        names[row["name"]] = number
        hashes[row["hash"]] = number
        rows.append(row)
    if expect_totals:
        check_totals(f"{path}:{len(lines)}", rows)
    return rows


def split_rows(rows, shards):
    """Splits the rows into runs of consecutive rows of nearly equal length."""
    size, extra = divmod(len(rows), shards)
    parts, start = [], 0
    for k in range(shards):
        end = start + size + (1 if k < extra else 0)
        parts.append(rows[start:end])
        start = end
    return parts


def split_signatures(rows, shards):
    """Deals the distinct signatures out to shards, largest first to the least
    loaded; the load estimates a signature's code by its parameters. Each
    shard lists its signatures in the order of their first row."""
    first = {}
    for r in rows:
        first.setdefault(signature(r), r["row"])
    cost = {s: 8 + len(s[1]) for s in first}
    load = [0] * shards
    parts = [[] for _ in range(shards)]
    for s in sorted(first, key=lambda s: (-cost[s], first[s])):
        target = min(range(shards), key=lambda k: (load[k], k))
        parts[target].append(s)
        load[target] += cost[s]
    return [sorted(part, key=lambda s: first[s]) for part in parts]


HEADER_LINES = ["// Generated from natives.tsv by gen_natives.py; not in git.",
                "// Change the catalogue or the generator instead."]


def tags(result_class, types):
    return [RESULT_TAGS[result_class]] + [PARAMETER_TAGS[t] for t in types]


def render_rows(rows):
    out = list(HEADER_LINES)
    for r in rows:
        out.append(f'NATIVE({r["row"]}, "{r["name"]}", 0x{r["hash"]:016X}ULL, '
                   f'{", ".join(tags(r["result_class"], r["types"]))})')
    return "\n".join(out) + "\n"


def render_signatures(signatures):
    out = list(HEADER_LINES)
    for result_class, types in signatures:
        out.append(f'SIGNATURE({", ".join(tags(result_class, types))})')
    return "\n".join(out) + "\n"


def sibling(output, stem, k):
    return os.path.join(os.path.dirname(output), f"{stem}.{k}.inc")


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return  # unchanged: keep the timestamp, so nothing rebuilds
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(prog="gen_natives.py")
    parser.add_argument("--no-totals", dest="totals", action="store_false")
    parser.add_argument("--row-shards", type=int, default=0)
    parser.add_argument("--signature-shards", type=int, default=0)
    parser.add_argument("--limits", default=LIMITS_HEADER)
    parser.add_argument("catalogue")
    parser.add_argument("output")
    options = parser.parse_args(argv[1:])
    with open(options.catalogue, encoding="utf-8") as f:
        lines = f.readlines()
    global MAX_PARAMETERS
    try:
        MAX_PARAMETERS = max_parameters(options.limits)
        rows = parse(options.catalogue, lines, options.totals)
    except CatalogueError as error:
        print(error, file=sys.stderr)
        return 1
    outputs = [(options.output, render_rows(rows))]
    if options.row_shards > 0:
        outputs += [(sibling(options.output, "NativeRows", k), render_rows(part))
                    for k, part in enumerate(split_rows(rows, options.row_shards))]
    if options.signature_shards > 0:
        outputs += [(sibling(options.output, "NativeSignatures", k), render_signatures(part))
                    for k, part in enumerate(split_signatures(rows, options.signature_shards))]
    for path, text in outputs:
        write_if_changed(path, text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
