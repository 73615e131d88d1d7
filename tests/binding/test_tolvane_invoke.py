"""_tolvane, the plug-in's own module beside _gta_native, and its invoke: the
module's contents, slots, references on every path, and a fresh module in
every interpreter. The conversions themselves are tried in the simulated
game (tests/gta/test_game_natives.py)."""
import math
import os
import struct

import pytest

import _tolvane

from test_runtime_reload import COMMON, reports

HASH = 0x0123456789ABCDEF


@pytest.fixture
def invoke():
    return _tolvane.invoke


def test_the_module_holds_invoke_and_is_not_the_natives_module(native):
    assert [name for name in vars(_tolvane) if not name.startswith("__")] == ["invoke", "Vector3", "TurnFlag", "turn", "NativeReader"]
    assert "invoke" not in vars(native)
    assert _tolvane.invoke.__doc__.startswith("invoke(hash, *args, result=int)")


def test_arguments_reach_the_game_as_slots_in_order(invoke, sim, vector):
    invoke(HASH, 7, -2, 0.25, False, None, vector)
    assert sim.calls() == [(HASH, [7, 0xFFFFFFFE, struct.unpack("<I", struct.pack("<f", 0.25))[0], 0, 0,
                                   int(vector)])]


CASES = [
    # arguments, result
    (("text", "more \u00e9"), int),
    ((1.5, True, None), float),
    ((), str),
    ((), "Any *"),
    ((), None),
    ((), "Vector3"),
]


@pytest.mark.parametrize("arguments, result", CASES)
def test_calls_leave_no_reference_behind(native, invoke, sim, leak_check, arguments, result):
    sim.set_result(HASH, struct.pack("<fIfIfI", 1, 0, 2, 0, 3, 0) if result == "Vector3" else b"")

    def case():
        value = invoke(HASH, *arguments, result=result)
        if result == "Vector3":
            native.delete_Vector3(value)   # a bare owning proxy: no class is registered here
    leak_check(case)


ERRORS = [
    # arguments, keywords
    ((HASH, "text", [1]), {}),            # the first text is released on the failure
    ((HASH, "text", 2**40), {}),
    ((HASH,), {"result": "double"}),
    ((HASH,), {"result": list}),
    ((HASH,), {"other": 1}),
    (("hash",), {}),
]


@pytest.mark.parametrize("arguments, keywords", ERRORS)
def test_failures_leave_no_reference_behind_and_call_nothing(invoke, sim, leak_check, arguments, keywords):
    def case():
        with pytest.raises((TypeError, ValueError, OverflowError)):
            invoke(*arguments, **keywords)
    leak_check(case)
    assert sim.calls() == []


def test_every_interpreter_makes_the_module_afresh_with_its_own_vector3_class(run_interpreters):
    code = COMMON + """
import _tolvane
import _gta_native as native
class V:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(V)
gamesim.set_result(0x1234, struct.pack("<fIfIfI", 4, 0, 5, 0, 6, 0))
value = _tolvane.invoke(0x1234, result=V)
report(module=id(_tolvane), kind=type(value).__name__, x=native.Vector3_x_get(value))
"""
    first, second = reports(run_interpreters(code, code))
    assert first["kind"] == second["kind"] == "V"
    assert first["x"] == second["x"] == 4.0



TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "binding", "natives")


def _rows(variable, file):
    path = os.environ.get(variable) or os.path.join(TABLES, file)
    with open(path, encoding="utf-8") as table:
        header = next(table).rstrip("\n").split("\t")
        return [dict(zip(header, line.rstrip("\n").split("\t"))) for line in table]


# Per result class of the catalogue: the bytes the game leaves, and what invoke
# must read from them.
READS = {
    "void": (b"\xff\xff\xff\xff", lambda v: v is None),
    "signed": (b"\xff\xff\xff\xff", lambda v: v == -1),
    "unsigned": (b"\xff\xff\xff\xff", lambda v: v == 0xFFFFFFFF),
    "float": (b"\xff\xff\xff\xff", math.isnan),
    "string": (b"", lambda v: v is None),
    "pointer": (b"\xff\xff\xff\xff", lambda v: int(v) == 0xFFFFFFFF),
    "Vector3": (struct.pack("<fIfIfI", 1, 0, 2, 0, 3, 0), None),
}


def test_every_result_type_that_either_table_writes_reads_as_its_class(native, invoke, sim):
    classes = {row["result_type"]: row["result_class"] for row in _rows("TOLVANE_CATALOGUE", "natives.tsv")}
    assert set(classes.values()) == set(READS)
    for name, result_class in classes.items():
        data, check = READS[result_class]
        sim.set_result(HASH, data)
        value = invoke(HASH, result=name)
        if result_class == "Vector3":
            assert native.Vector3_x_get(value) == 1.0, name
            native.delete_Vector3(value)
        else:
            assert check(value), (name, value)
    # Today's own spellings and handle types: a game that leaves zeros gives 0 or None.
    sim.set_result(HASH, b"")
    today = {row["result_type"] for row in _rows("TOLVANE_NATIVE_NAMES", "native-names.tsv")} - set(classes)
    assert today
    for name in today:
        assert invoke(HASH, result=name) in (0, None), name
