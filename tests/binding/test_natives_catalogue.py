"""Every row of the catalogue, through the module: one table-driven pass per
behaviour over all 4,824 natives, built from natives.tsv."""
import ctypes
import struct

from natives_support import (ROWS, VECTOR3_FUNCTIONS, WRONG_VALUE, Arguments, parser_count_message,
                             single)

FAKE_ADDRESS = 0x00007F00DEAD1230


def report(problems):
    assert not problems, f"{len(problems)} problems, the first ones:\n" + "\n".join(problems[:25])


def test_functions_stand_in_catalogue_order(native):
    functions = [name for name, value in vars(native).items() if callable(value)]
    assert functions == ["SWIG_PyInstanceMethod_New"] + [r.name for r in ROWS] + VECTOR3_FUNCTIONS
    assert len(functions) == 4840
    problems = []
    for row in ROWS:
        function = getattr(native, row.name)
        if function.__name__ != row.name or function.__doc__ is not None or \
                type(function).__name__ != "builtin_function_or_method":
            problems.append(f"{row.name}: {type(function).__name__} {function.__name__} {function.__doc__!r}")
    report(problems)


def test_every_row_refuses_a_wrong_argument_count(native, sim):
    problems = []
    for row in ROWS:
        n = len(row.types)
        for given in ([n - 1] if n else []) + [n + 1]:
            try:
                getattr(native, row.name)(*([None] * given))
            except TypeError as error:
                if str(error) != parser_count_message(row.name, n, given):
                    problems.append(f"{row.name} with {given}: {error}")
            else:
                problems.append(f"{row.name} with {given} arguments: no error")
    report(problems)
    assert sim.calls() == []


def test_every_row_refuses_keywords(native, sim):
    problems = []
    for row in ROWS:
        try:
            getattr(native, row.name)(value=1)
        except TypeError as error:
            if str(error) != f"{row.name}() takes no keyword arguments":
                problems.append(f"{row.name}: {error}")
        else:
            problems.append(f"{row.name}: keywords accepted")
    report(problems)
    assert sim.calls() == []


def test_every_row_refuses_a_wrong_type_for_argument_1(native, sim, vector, any_pointer):
    problems = []
    for row in ROWS:
        if not row.types:
            continue
        values = Arguments(native, row.types, vector, any_pointer).values
        try:
            getattr(native, row.name)(WRONG_VALUE, *values[1:])
        except TypeError as error:
            expected = f"in method '{row.name}', argument 1 of type '{row.types[0]}'"
            if str(error) != expected:
                problems.append(f"{row.name}: {error!s} instead of {expected}")
        else:
            problems.append(f"{row.name}: accepted {WRONG_VALUE!r}")
    report(problems)
    assert sim.calls() == []


class ResultProbe:
    """Result bytes for a row's native and the Python value they must give."""

    def __init__(self, native, row, text_buffer):
        self.native, self.row = native, row
        k = row.number
        if row.result == "signed":
            self.data, self.expected = struct.pack("<i", -3 - k), -3 - k
        elif row.result == "unsigned":
            self.data, self.expected = struct.pack("<I", 0x80000000 + k), 0x80000000 + k
        elif row.result == "float":
            self.data, self.expected = struct.pack("<f", k + 0.1), single(k + 0.1)
        elif row.result == "Vector3":
            self.fields = (single(k + 0.5), 0xDEAD0000 + k, -2.25, k, single(3e38), 0xFFFFFFFF)
            self.data = struct.pack("<fIfIfI", *self.fields)
        elif row.result == "string":
            self.data, self.expected = struct.pack("<Q", ctypes.addressof(text_buffer)), text_buffer.value.decode()
        elif row.result == "pointer":
            self.data = struct.pack("<Q", FAKE_ADDRESS + k * 8)
        else:
            self.data, self.expected = b"\xff" * 24, None

    def problem(self, result):
        n, row = self.native, self.row
        if row.result == "Vector3":
            fields = (n.Vector3_x_get(result), n.Vector3__paddingx_get(result), n.Vector3_y_get(result),
                      n.Vector3__paddingy_get(result), n.Vector3_z_get(result), n.Vector3__paddingz_get(result))
            owned = type(result).__name__ == "SwigPyObject" and result.own()
            n.delete_Vector3(result)
            if fields != self.fields or not owned:
                return f"Vector3 {fields}, owned {owned}"
        elif row.result == "pointer":
            if type(result).__name__ != "SwigPyObject" or int(result) != FAKE_ADDRESS + row.number * 8 \
                    or result.own():
                return f"pointer {result!r}"
        elif type(result) is not type(self.expected) or result != self.expected:
            return f"result {result!r}, expected {self.expected!r}"
        return None


def test_every_row_pushes_its_slots_with_its_hash(native, sim, vector, any_pointer):
    text_buffer = ctypes.create_string_buffer("g\u00e4me text".encode())
    problems = []
    for row in ROWS:
        arguments = Arguments(native, row.types, vector, any_pointer, salt=row.number % 7)
        probe = ResultProbe(native, row, text_buffer)
        sim.set_result(row.hash, probe.data)
        result = getattr(native, row.name)(*arguments.values)
        calls = sim.calls()
        sim.clear_calls()
        sim.clear_result(row.hash)
        if len(calls) != 1 or calls[0][0] != row.hash:
            problems.append(f"{row.name}: calls {[(hex(h), s) for h, s in calls]}")
            continue
        problems += [f"{row.name}: {p}" for p in arguments.mismatches(calls[0][1])]
        result_problem = probe.problem(result)
        if result_problem:
            problems.append(f"{row.name}: {result_problem}")
    report(problems)
