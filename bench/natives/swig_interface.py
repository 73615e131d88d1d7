#!/usr/bin/env python3
"""Writes the SWIG interface of the benchmark's peer module from the catalogue.

    swig_interface.py CATALOGUE OUTPUT.i

Each row becomes a C++ function that calls InvokeNative with the row's hash,
and SWIG wraps it as it would wrap the SDK's declarations: default options,
a shadow class for Vector3. The peer takes the same ScriptHookV calls as
_gta_native, so the two differ only in their binding code.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "binding", "natives"))
import gen_natives  # noqa: E402

# The SDK's spelling of each type; SWIG sees the typedefs below.
RESULT_TYPES = {"void": "void", "signed": None, "unsigned": None, "float": "float",
                "Vector3": "Vector3", "string": "char *", "pointer": "Any *"}
# What InvokeNative reads for each result class.
INVOKE_TYPES = {"void": "void", "signed": "std::int32_t", "unsigned": "std::uint32_t",
                "float": "float", "Vector3": "native::Vector3", "string": "char *",
                "pointer": "std::uint32_t *"}

PRELUDE = """\
%module gta_native_swig

%{
#include <cstdint>
#include "native/InvokeNative.h"

typedef std::uint32_t DWORD;
typedef std::uint32_t Any;
typedef std::uint32_t Hash;
typedef std::int32_t BOOL;
typedef std::int32_t Ped;
typedef std::int32_t Vehicle;
typedef std::int32_t Entity;
typedef std::int32_t Player;
typedef std::int32_t Object;
typedef native::Vector3 Vector3;
%}

typedef unsigned int DWORD;
typedef unsigned int Any;
typedef unsigned int Hash;
typedef int BOOL;
typedef int Ped;
typedef int Vehicle;
typedef int Entity;
typedef int Player;
typedef int Object;

struct Vector3 {
    float x;
    DWORD _paddingx;
    float y;
    DWORD _paddingy;
    float z;
    DWORD _paddingz;
};
"""


def declaration(row):
    result = RESULT_TYPES[row["result_class"]] or row["result_type"]
    parameters = ", ".join(f"{t} a{i}" for i, t in enumerate(row["types"]))
    return f"{result} {row['name']}({parameters})"


def definition(row):
    arguments = "".join(f", a{i}" for i in range(len(row["types"])))
    call = f"native::InvokeNative<{INVOKE_TYPES[row['result_class']]}>(0x{row['hash']:016X}ULL{arguments})"
    if row["result_class"] == "pointer":
        call = f"reinterpret_cast<Any *>({call})"
    return f"static {declaration(row)} {{ return {call}; }}"


def render(rows):
    lines = [PRELUDE, "%{"]
    lines += [definition(r) for r in rows]
    lines += ["%}", ""]
    lines += [declaration(r) + ";" for r in rows]
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 3:
        print("usage: swig_interface.py CATALOGUE OUTPUT.i", file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        gen_natives.MAX_PARAMETERS = gen_natives.max_parameters(gen_natives.LIMITS_HEADER)
        rows = gen_natives.parse(argv[1], f.readlines())
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(render(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
