"""Reads the two tables of natives that the package's build generates from.

- natives.tsv, the catalogue: the natives that the binding exposes, with the
  parameter types and result class that its calls take;
- native-names.tsv: the catalogue's rows matched by hash to today's names,
  namespaces and signatures.

Each reader refuses a table that breaks an invariant with TableError
"FILE:LINE: reason".
"""
import keyword
import os
import re
import sys
from collections import namedtuple

CATALOGUE_COLUMNS = ["row", "name", "hash", "result_class", "result_type", "parameter_types", "parameter_names"]
NAMES_COLUMNS = ["row", "hash", "catalogue_name", "name", "namespace", "result_type", "parameter_types",
                 "parameter_names"]

# The catalogue's parameter types and, per result class, its result types.
PARAMETER_TYPES = {"Any", "BOOL", "int", "Hash", "Ped", "Vehicle", "Entity", "Player", "Object", "float",
                   "char *", "int *", "Entity *", "Ped *", "Vehicle *", "Object *", "float *", "Hash *",
                   "Any *", "Vector3 *"}
RESULT_TYPES = {
    "void": {"void"},
    "signed": {"int", "BOOL", "Ped", "Vehicle", "Entity", "Player", "Object"},
    "unsigned": {"Any", "Hash"},
    "float": {"float"},
    "Vector3": {"Vector3"},
    "string": {"char *"},
    "pointer": {"Any *"},
}

TODAY_NAME = re.compile(r"^[A-Z_][A-Z0-9_]*$")
NAMESPACE = re.compile(r"^[A-Z][A-Z0-9_]*$")
# Today's types are written as the community record writes them ("const char*").
TODAY_TYPE = re.compile(r"^(const )?[A-Za-z_][A-Za-z0-9_]*( ?\*)?$")

Native = namedtuple("Native", "row name hash_text result_class result_type parameters")
"""A catalogue row; parameters are (name, type) pairs."""

Today = namedtuple("Today", "row catalogue_name name namespace result_type parameters")
"""A row of the names table; parameters are (name, type) pairs as written today."""


class TableError(Exception):
    pass


def split_list(text):
    return [part.strip() for part in text.split(",")] if text.strip() else []


def _lines(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.rstrip("\r") for line in lines]


def _rows(path, columns):
    """(line number, fields, fail) per data line, after checking the header."""
    where = os.path.basename(path)
    lines = _lines(path)
    if not lines or lines[0].split("\t") != columns:
        raise TableError("%s:1: header is not %s" % (where, "\\t".join(columns)))
    for number, line in enumerate(lines[1:], 2):
        def fail(reason, number=number):
            raise TableError("%s:%d: %s" % (where, number, reason))
        fields = line.split("\t")
        if len(fields) != len(columns):
            fail("%d fields, expected %d" % (len(fields), len(columns)))
        yield number, fields, fail


def _parameters(types_text, names_text, fail):
    types, names = split_list(types_text), split_list(names_text)
    if len(types) != len(names):
        fail("%d parameter types but %d parameter names" % (len(types), len(names)))
    return list(zip(names, types))


def read_catalogue(path):
    """The catalogue's natives, in catalogue order."""
    natives, names, hashes = [], set(), set()
    for _, fields, fail in _rows(path, CATALOGUE_COLUMNS):
        row, name, hash_text, result_class, result_type, types_text, names_text = fields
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
        if result_class not in RESULT_TYPES:
            fail("unknown result class %r" % result_class)
        if result_type not in RESULT_TYPES[result_class]:
            fail("result type %r does not belong to result class %s" % (result_type, result_class))
        parameters = _parameters(types_text, names_text, fail)
        for _, t in parameters:
            if t not in PARAMETER_TYPES:
                fail("unknown parameter type %r" % t)
        names.add(name)
        hashes.add(hash_value)
        natives.append(Native(len(natives) + 1, name, hash_text, result_class, result_type, parameters))
    return natives


def read_names(path, catalogue):
    """The names table's rows, in catalogue order, each checked against the
    catalogue row that it names by number, hash and catalogue name."""
    rows, lines_of_name, last_row = [], {}, 0
    for number, fields, fail in _rows(path, NAMES_COLUMNS):
        row_text, hash_text, catalogue_name, name, namespace, result_type, types_text, names_text = fields
        if not row_text.isdigit() or not 1 <= int(row_text) <= len(catalogue):
            fail("row %r is not a catalogue row (1 to %d)" % (row_text, len(catalogue)))
        row = int(row_text)
        if row <= last_row:
            fail("row %d does not follow row %d" % (row, last_row))
        last_row = row
        native = catalogue[row - 1]
        if hash_text != native.hash_text:
            fail("hash %s is not that of catalogue row %d (%s)" % (hash_text, row, native.hash_text))
        if catalogue_name != native.name:
            fail("catalogue name %s is not that of catalogue row %d (%s)" % (catalogue_name, row, native.name))
        if not TODAY_NAME.match(name) or name.startswith("__"):
            fail("name %r is not an upper-case native name" % name)
        if name in lines_of_name:
            fail("duplicate name %s (first at line %d)" % (name, lines_of_name[name]))
        if not NAMESPACE.match(namespace):
            fail("namespace %r is not an upper-case name" % namespace)
        parameters = _parameters(types_text, names_text, fail)
        for t in [result_type] + [t for _, t in parameters]:
            if not TODAY_TYPE.match(t):
                fail("type %r is not a C type name" % t)
        for parameter, _ in parameters:
            if not parameter.isidentifier():
                fail("parameter name %r is not an identifier" % parameter)
        lines_of_name[name] = number
        rows.append(Today(row, catalogue_name, name, namespace, result_type, parameters))
    native_names = {n.name for n in catalogue} | set(lines_of_name)
    for today in rows:
        if today.namespace in native_names:
            raise TableError("%s: namespace %s is also a native's name"
                             % (os.path.basename(path), today.namespace))
    return rows


def top_level_alias(today, catalogue_names):
    """Whether today's name is also the native's name at the top level of
    gta.natives: it is when it is new and no catalogue row has it, since the
    catalogue's names keep meaning what they always meant."""
    return today.name != today.catalogue_name and today.name not in catalogue_names


def generate(argv, name, render):
    """The command line of a generator NAME that writes render(catalogue, names)
    to OUTPUT: NAME CATALOGUE NAMES OUTPUT. Returns the exit status."""
    if len(argv) != 4:
        print("usage: %s CATALOGUE NAMES OUTPUT" % name, file=sys.stderr)
        return 2
    try:
        catalogue = read_catalogue(argv[1])
        text = render(catalogue, read_names(argv[2], catalogue))
    except TableError as error:
        print(error, file=sys.stderr)
        return 1
    with open(argv[3], "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0
