"""gta.natives in the simulated game: today's names and namespaces, calls by
hash through natives.invoke, and array cells, with the real binding and the
plug-in's own module; the same before and after a reload."""
import json
import struct

import pytest

from gamerun import RELOAD

PROBE = r"""
    import ctypes, json, os, struct, sys
    sys.path.insert(0, os.path.dirname(os.environ["TOLVANE_GAMESIM"]))
    import _gta_native
    import gamesim
    import gta
    from gta import FloatOut, IntArrayOut, IntOut, Vector3, natives

    report = {}

    def record(label, action):
        try:
            report[label] = action()
        except Exception as error:
            report[label] = [type(error).__name__, str(error)]

    def last_call(action):
        gamesim.clear_calls()
        action()
        calls = gamesim.calls()
        return [calls[-1][0], calls[-1][1]] if calls else None

    def calls_made(action):
        gamesim.clear_calls()
        try:
            action()
        except Exception:
            pass
        return len(gamesim.calls())

    def invoke_as(data, result):
        gamesim.set_result(0xABCDEF0123456789, data)
        try:
            value = natives.invoke(0xABCDEF0123456789, result=result)
        finally:
            gamesim.clear_result(0xABCDEF0123456789)
        return [type(value).__name__, tuple(value) if isinstance(value, Vector3) else
                int(value) if type(value).__name__ == "SwigPyObject" else value]

    def star_import():
        namespace = {}
        exec("from gta.natives import *", namespace)
        del namespace["__builtins__"]
        public = [n for n in vars(_gta_native) if n.isupper() and not n.startswith("_")]
        return [all(namespace[n] is getattr(_gta_native, n) for n in public), sorted(set(namespace) - set(public))]

    def names():
        # Before anything asks for today's names: the catalogue's are all there.
        record("star import", star_import)
        record("every catalogue name", lambda: all(getattr(natives, n) is getattr(_gta_native, n)
                                                   for n in vars(_gta_native) if n.isupper() or n.startswith("_0x")))
        record("the binding's other names", lambda: [hasattr(natives, n) for n in
                                                     ("Vector3_x_get", "new_Vector3", "SWIG_PyInstanceMethod_New")])
        record("alias is the same function", lambda: natives.BEGIN_TEXT_COMMAND_THEFEED_POST
               is natives._SET_NOTIFICATION_TEXT_ENTRY)
        record("namespace", lambda: natives.ENTITY.SET_ENTITY_COORDS is natives.SET_ENTITY_COORDS)
        record("catalogue name wins", lambda: natives.USE_PLAYER_COLOUR_INSTEAD_OF_TEAM_COLOUR
               is natives.SET_LOCAL_PLAYER_AS_GHOST)
        record("namespace has today's", lambda: natives.NETWORK.USE_PLAYER_COLOUR_INSTEAD_OF_TEAM_COLOUR
               is natives._0x77758139EC9B66C7)
        record("today's call", lambda: last_call(lambda: natives.HUD.BEGIN_TEXT_COMMAND_THEFEED_POST(None)))
        record("unknown", lambda: natives.NO_SUCH_NATIVE)
        record("unknown in namespace", lambda: natives.HUD.NO_SUCH_NATIVE)
        record("namespace read-only", lambda: setattr(natives.HUD, "X", 1))
        record("listed", lambda: all(n in dir(natives) for n in ("BEGIN_TEXT_COMMAND_THEFEED_POST", "HUD", "invoke",
                                                                 "GET_PLAYER_PED", "_0x77758139EC9B66C7")))
        record("namespaces", lambda: sum(isinstance(v, natives.Namespace) for v in vars(natives).values()))
        record("namespace repr", lambda: repr(natives.ENTITY))

    def invoke():
        vector, cell = Vector3(1, 2, 3), IntOut(5)
        slots = last_call(lambda: natives.invoke(0x1122334455667788, -1, 2**32 - 1, 1.0, -0.5, True, False, None,
                                                 gta.Keys.F5, vector, cell))
        record("slots", lambda: slots[1][:8] + [slots[1][8] == int(vector.this), slots[1][9] == int(cell.this)])
        record("hash", lambda: slots[0])
        record("text", lambda: natives.invoke(0xD24D37CC275948CC, "adder", result="Hash")
               == natives.GET_HASH_KEY("adder"))
        record("vector result", lambda: natives.invoke(0x3FEF770D40960D5A, natives.PLAYER_PED_ID(), True,
                                                       result=Vector3) == natives.GET_ENTITY_COORDS(natives.PLAYER_PED_ID(), True))
        record("written through", lambda: (natives.invoke(0xE902EF951DCE178F, natives.PLAYER_ID(), cell, cell, cell),
                                           cell.value)[1])
        text = ctypes.create_string_buffer("h\u00e9llo".encode())
        for label, data, result in [
                ("int", b"\xff\xff\xff\xff", int), ("Hash", b"\xff\xff\xff\xff", "Hash"),
                ("bool", b"\x02\x00\x00\x00", bool), ("bool false", b"", bool),
                ("float", struct.pack("<f", 1.5), float), ("Blip", b"\xfe\xff\xff\xff", "Blip"),
                ("none", b"\x01", None), ("Vector3", struct.pack("<fIfIfI", 1, 7, 2, 7, 3, 7), Vector3),
                ("str", struct.pack("<Q", ctypes.addressof(text)), str), ("null str", b"", "const char*"),
                ("pointer", struct.pack("<Q", 0x7F0012345678), "Any *"), ("null pointer", b"", "Any*")]:
            record("result " + label, lambda: invoke_as(data, result))
        for label, action in [
                ("no hash", lambda: natives.invoke()),
                ("hash type", lambda: natives.invoke("GET_PLAYER_PED")),
                ("hash range", lambda: natives.invoke(2**64)),
                ("wrong argument", lambda: natives.invoke(0x1, 1, [2])),
                ("int range", lambda: natives.invoke(0x1, 2**32)),
                ("float range", lambda: natives.invoke(0x1, 1e39)),
                ("lone surrogate", lambda: natives.invoke(0x1, "\udc80")),
                ("too many", lambda: natives.invoke(0x1, *[0] * 33)),
                ("keyword", lambda: natives.invoke(0x1, results=int)),
                ("result type", lambda: natives.invoke(0x1, result=list)),
                ("result name", lambda: natives.invoke(0x1, result="double"))]:
            record(label, action)
            record(label + " calls", lambda: calls_made(action))
        record("32 arguments", lambda: len(last_call(lambda: natives.invoke(0x1, *range(32)))[1]))

    def arrays():
        cells = IntArrayOut(4)
        slots = (ctypes.c_uint64 * 5).from_address(int(cells.this))
        record("size slot", lambda: slots[0])
        slots[1], slots[2], slots[3] = 7, 0xFFFFFFFF, 0x100000005
        record("values", lambda: [cells[0], cells[1], cells[2], cells[-1], cells[:3], cells[::2], list(cells), len(cells)])
        slots[0] = 1000     # a native rewriting the size cannot widen the reads
        record("past the end", lambda: cells[4])
        record("before the start", lambda: cells[-5])
        record("index type", lambda: cells["0"])
        record("too small", lambda: IntArrayOut(0))
        record("too large", lambda: IntArrayOut(IntArrayOut.MAX_SIZE + 1))
        record("largest", lambda: len(IntArrayOut(IntArrayOut.MAX_SIZE)))
        record("repr", lambda: repr(cells))
        record("passed as int *", lambda: last_call(lambda: natives.GET_PED_NEARBY_VEHICLES(natives.PLAYER_PED_ID(),
                                                                                            cells))[1][1] == int(cells.this))
        record("not a float *", lambda: natives.GET_GROUND_Z_FOR_3D_COORD(0.0, 0.0, 0.0, cells))
        # The world's answer: vehicles within reach, nearest first, as many as fit.
        ped = natives.PLAYER_PED_ID()
        x, y, z = natives.GET_ENTITY_COORDS(ped, True)
        spawned = [gamesim.spawn("vehicle", "adder", (x + d, y, z)) for d in (30.0, 10.0, 20.0)]
        nearest = [spawned[1], spawned[2], spawned[0]]
        few, many = IntArrayOut(2), IntArrayOut(8)
        record("nearby, two fit", lambda: [natives.GET_PED_NEARBY_VEHICLES(ped, few), few[:] == nearest[:2]])
        record("nearby, all fit", lambda: [natives.GET_PED_NEARBY_VEHICLES(ped, many), many[:3] == nearest, many[3:]])
        record("nearby by hash", lambda: natives.invoke(0xCFF869CBFA210D82, ped, many) == 3 and many[:3] == nearest)
        for handle in spawned:
            gamesim.remove(handle)

    def on_start():
        names()
        invoke()
        arrays()
        with open("report-%d.json" % len([f for f in os.listdir(".") if f.startswith("report-")]), "w") as out:
            json.dump(report, out)
"""


@pytest.fixture(scope="module")
def reports(tmp_path_factory):
    import gamerun
    if not gamerun.GAME or not gamerun.STAGED:
        pytest.skip("TOLVANE_GAME_EXE and TOLVANE_GAME_PYTHON name the game and the staged package")
    root = tmp_path_factory.mktemp("game")
    game = gamerun.GameFolder(str(root))
    game.script("probe.py", PROBE)
    result = game.run(40, keys=RELOAD.format(20))
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    assert "memory leak" not in result.stdout
    found = [json.loads((root / ("report-%d.json" % i)).read_text()) for i in range(2)]
    assert found[0] == found[1]      # the same in the interpreter after the reload
    return found[0]


NAMES = [
    ("star import", [True, ["Namespace"]]),
    ("every catalogue name", True),
    ("the binding's other names", [False, False, False]),
    ("alias is the same function", True),
    ("namespace", True),
    ("catalogue name wins", True),
    ("namespace has today's", True),
    ("today's call", [0x202709F4C58A0424, [0]]),
    ("unknown", ["AttributeError", "gta.natives has no native 'NO_SUCH_NATIVE'"]),
    ("unknown in namespace", ["AttributeError", "natives.HUD has no native 'NO_SUCH_NATIVE'"]),
    ("namespace read-only", ["AttributeError", "natives.HUD is read-only"]),
    ("listed", True),
    ("namespaces", 42),
    ("namespace repr", "<natives.ENTITY: 157 natives>"),
]


@pytest.mark.parametrize("label, expected", NAMES)
def test_natives_answer_to_todays_names_and_namespaces(reports, label, expected):
    assert reports[label] == expected


def _bits(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


INVOKE = [
    # ints are not sign-extended, floats stay single, bools and IntEnums are ints, None is null
    ("slots", [0xFFFFFFFF, 0xFFFFFFFF, _bits(1.0), _bits(-0.5), 1, 0, 0, 0x74, True, True]),
    ("hash", 0x1122334455667788),
    ("text", True),
    ("vector result", True),
    ("written through", 229),       # the last of the three writes
    ("result int", ["int", -1]),
    ("result Hash", ["int", 0xFFFFFFFF]),
    ("result bool", ["bool", True]),
    ("result bool false", ["bool", False]),
    ("result float", ["float", 1.5]),
    ("result Blip", ["int", -2]),
    ("result none", ["NoneType", None]),
    ("result Vector3", ["Vector3", [1.0, 2.0, 3.0]]),
    ("result str", ["str", "h\u00e9llo"]),
    ("result null str", ["NoneType", None]),
    ("result pointer", ["SwigPyObject", 0x7F0012345678]),
    ("result null pointer", ["NoneType", None]),
    ("32 arguments", 32),
]


@pytest.mark.parametrize("label, expected", INVOKE)
def test_invoke_converts_by_python_type_and_reads_the_result_it_is_asked_for(reports, label, expected):
    assert reports[label] == expected


INVOKE_ERRORS = [
    ("no hash", "TypeError", "invoke() missing the native's hash"),
    ("hash type", "TypeError", "invoke() hash must be an int, not str"),
    ("hash range", "OverflowError", "invoke() hash 18446744073709551616 is not a 64-bit native hash"),
    ("wrong argument", "TypeError", "invoke() argument 2: a list cannot be passed to a native; pass an int"),
    ("int range", "OverflowError", "invoke() argument 1: 4294967296 does not fit the 32 bits of a native value"),
    ("float range", "OverflowError", "invoke() argument 1: 1e+39 is beyond the range of a single-precision"),
    ("lone surrogate", "TypeError", "invoke() argument 1: the text cannot be encoded as UTF-8"),
    ("too many", "TypeError", "invoke() takes at most 32 native arguments (33 given)"),
    ("keyword", "TypeError", "invoke() got an unexpected keyword argument 'results'"),
    ("result type", "TypeError", "invoke() result must be None, int, bool, float, str, Vector3 or a native"),
    ("result name", "ValueError", "invoke() result 'double' is not a native result type"),
]


@pytest.mark.parametrize("label, kind, message", INVOKE_ERRORS)
def test_invoke_refuses_what_it_cannot_pass_before_the_native_runs(reports, label, kind, message):
    assert reports[label][0] == kind
    assert reports[label][1].startswith(message), reports[label]
    assert reports[label + " calls"] == 0


ARRAYS = [
    ("size slot", 4),
    ("values", [7, -1, 5, 0, [7, -1, 5], [7, 5], [7, -1, 5, 0], 4]),
    ("past the end", ["IndexError", "IntArrayOut index 4 is out of range for 4 values"]),
    ("before the start", ["IndexError", "IntArrayOut index -5 is out of range for 4 values"]),
    ("too small", ["ValueError", "IntArrayOut size must be from 1 to 1024, not 0"]),
    ("too large", ["ValueError", "IntArrayOut size must be from 1 to 1024, not 1025"]),
    ("largest", 1024),
    ("repr", "IntArrayOut(4)"),
    ("passed as int *", True),
    ("not a float *", ["TypeError", "in method 'GET_GROUND_Z_FOR_3D_COORD', argument 4 of type 'float *'"]),
]


def test_array_cells_take_what_the_game_writes(reports):
    assert reports["nearby, two fit"] == [2, True]
    assert reports["nearby, all fit"] == [3, True, [0, 0, 0, 0, 0]]
    assert reports["nearby by hash"] is True


@pytest.mark.parametrize("label, expected", ARRAYS)
def test_array_cells_have_the_script_array_layout_and_check_their_bounds(reports, label, expected):
    assert reports[label] == expected


def test_an_array_cell_index_must_be_an_integer(reports):
    assert reports["index type"] == ["TypeError", "IntArrayOut index must be an int, not str"]
