"""Value conversions, seen through natives whose pushed slots the stand-in
records: what each Python value becomes, and which values are refused with
which exception before the native runs."""
import ctypes
import math
import struct

import pytest


class IntSubclass(int):
    pass


class FloatSubclass(float):
    pass


def low32(slot):
    return slot & 0xFFFFFFFF


def as_float(slot):
    return struct.unpack("<f", struct.pack("<I", low32(slot)))[0]


def single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


FLT_MAX = 3.4028234663852886e38

# native, argument position (1-based), arguments with the probe in that place
PROBES = {
    "int": ("GET_PLAYER_PED", 1, lambda v: (v,)),
    "unsigned": ("SET_PLAYER_MODEL", 2, lambda v: (0, v)),
    "float": ("SET_ENTITY_HEADING", 2, lambda v: (1, v)),
}
TYPE_NAMES = {"GET_PLAYER_PED": "Player", "SET_PLAYER_MODEL": "Hash", "SET_ENTITY_HEADING": "float"}

ACCEPTED = [
    # kind,      value,                  slot's low 32 bits as the native sees them
    ("int",      2147483647,             0x7FFFFFFF),
    ("int",      -2147483648,            0x80000000),
    ("int",      -1,                     0xFFFFFFFF),
    ("int",      True,                   1),
    ("int",      False,                  0),
    ("int",      IntSubclass(77),        77),
    ("unsigned", 4294967295,             0xFFFFFFFF),
    ("unsigned", 0,                      0),
    ("unsigned", False,                  0),
    ("unsigned", True,                   1),
    ("unsigned", 0x80000000,             0x80000000),
    ("float",    3,                      3.0),
    ("float",    1.5,                    1.5),
    ("float",    0.1,                    single(0.1)),
    ("float",    -2147483648,            -2147483648.0),
    ("float",    FLT_MAX,                FLT_MAX),
    ("float",    -FLT_MAX,               -FLT_MAX),
    ("float",    float("inf"),           float("inf")),
    ("float",    float("-inf"),          float("-inf")),
    ("float",    True,                   1.0),
    ("float",    FloatSubclass(2.5),     2.5),
]

REFUSED = [
    # kind,      value,                  exception
    ("int",      2147483648,             OverflowError),
    ("int",      -2147483649,            OverflowError),
    ("int",      2**64,                  OverflowError),
    ("int",      -(2**100),              OverflowError),
    ("int",      3.0,                    TypeError),
    ("int",      "3",                    TypeError),
    ("int",      None,                   TypeError),
    ("unsigned", -1,                     OverflowError),
    ("unsigned", -2147483648,            OverflowError),
    ("unsigned", 4294967296,             TypeError),
    ("unsigned", -2147483649,            TypeError),
    ("unsigned", 2**64,                  TypeError),
    ("unsigned", -(2**70),               TypeError),
    ("unsigned", 1.0,                    TypeError),
    ("float",    1e39,                   OverflowError),
    ("float",    -1e39,                  OverflowError),
    ("float",    3.4028235677973366e38,  OverflowError),
    ("float",    2**40,                  OverflowError),
    ("float",    2**31,                  OverflowError),
    ("float",    -(2**31) - 1,           OverflowError),
    ("float",    "1.5",                  TypeError),
    ("float",    None,                   TypeError),
    ("float",    1j,                     TypeError),
]


@pytest.mark.parametrize("kind, value, expected", ACCEPTED)
def test_accepted_value_reaches_the_native(native, sim, catalogue, kind, value, expected):
    name, position, arguments = PROBES[kind]
    getattr(native, name)(*arguments(value))
    [(hash, slots)] = sim.calls()
    assert hash == catalogue[name][0]
    if kind == "float":
        assert as_float(slots[position - 1]) == expected
    else:
        assert low32(slots[position - 1]) == expected


def test_nan_passes_as_float(native, sim):
    native.SET_ENTITY_HEADING(1, float("nan"))
    [(_, slots)] = sim.calls()
    assert math.isnan(as_float(slots[1]))


@pytest.mark.parametrize("kind, value, error", REFUSED)
def test_refused_value_raises_before_the_native_runs(native, sim, leak_check, kind, value, error):
    name, position, arguments = PROBES[kind]

    def case():
        with pytest.raises(error) as raised:
            getattr(native, name)(*arguments(value))
        assert str(raised.value) == \
            f"in method '{name}', argument {position} of type '{TYPE_NAMES[name]}'"

    leak_check(case)
    assert sim.calls() == []


# --- text ------------------------------------------------------------------

class Text(str):
    pass


TEXT_ACCEPTED = ["", "adder", "\u00e9", "a\0b", Text("subclass"), "\U0001F600" * 100]


@pytest.mark.parametrize("text", TEXT_ACCEPTED)
def test_text_argument_passes_a_copy(native, sim, leak_check, text):
    leak_check(lambda: native.GET_HASH_KEY(text))
    assert all(slots[0] != 0 for _, slots in sim.calls())


TEXT_REFUSED = [
    # value,              why
    (b"adder",            "bytes are not text"),
    ("\ud800",            "a lone surrogate has no UTF-8 form"),
    ("ok\udcffok",        "a lone low surrogate neither"),
    (5,                   "an int"),
    (bytearray(b"x"),     "a bytearray"),
]


@pytest.mark.parametrize("value, why", TEXT_REFUSED)
def test_text_argument_refused(native, sim, leak_check, value, why):
    def case():
        with pytest.raises(TypeError) as raised:
            native.GET_HASH_KEY(value)
        assert str(raised.value) == "in method 'GET_HASH_KEY', argument 1 of type 'char *'", why

    leak_check(case)
    assert sim.calls() == []


def test_none_for_text_passes_a_null_address(native, sim):
    native.GET_HASH_KEY(None)
    assert sim.calls()[0][1] == [0]


def test_char_pointer_object_of_a_peer_passes_its_address(native, sim, peer):
    letter = peer.charp()
    native.GET_HASH_KEY(letter)
    assert sim.calls()[0][1] == [int(letter.this)]


def test_pointer_object_of_another_type_is_not_text(native, sim, peer):
    with pytest.raises(TypeError, match="argument 1 of type 'char \\*'"):
        native.GET_HASH_KEY(peer.intp())
    assert sim.calls() == []


# --- text results ----------------------------------------------------------

TEXT_RESULTS = [
    # bytes the game returns,   the Python result
    (b"",                       ""),
    (b"Franklin",               "Franklin"),
    (b"\xc3\xa9t\xc3\xa9",      "\u00e9t\u00e9"),
    (b"a\xff",                  "a\udcff"),
    (b"\x80\x80",               "\udc80\udc80"),
]


@pytest.mark.parametrize("data, expected", TEXT_RESULTS)
def test_text_result_is_decoded_with_lone_surrogates_for_bad_bytes(native, sim, catalogue, leak_check,
                                                                   data, expected):
    text = ctypes.create_string_buffer(data)
    sim.set_result(catalogue["GET_PLAYER_NAME"][0], struct.pack("<Q", ctypes.addressof(text)))

    def case():
        assert native.GET_PLAYER_NAME(0) == expected

    leak_check(case)
    assert text.raw == data + b"\0", "the game's text is left as it was"


def test_null_text_result_is_none(native, sim):
    assert native.GET_PLAYER_NAME(0) is None


# --- results ---------------------------------------------------------------

NUMBER_RESULTS = [
    # native,           result bytes,                    Python result
    ("GET_PLAYER_PED",  struct.pack("<i", -5),           -5),
    ("GET_PLAYER_PED",  struct.pack("<i", 2147483647),   2147483647),
    ("GET_HASH_KEY",    struct.pack("<I", 0x80000000),   2147483648),
    ("GET_HASH_KEY",    struct.pack("<I", 0xFFFFFFFF),   4294967295),
    ("GET_ENTITY_HEADING", struct.pack("<f", 0.1),       single(0.1)),
    ("GET_ENTITY_HEADING", struct.pack("<f", -FLT_MAX),  -FLT_MAX),
]


@pytest.mark.parametrize("name, data, expected", NUMBER_RESULTS)
def test_number_result(native, sim, catalogue, name, data, expected):
    sim.set_result(catalogue[name][0], data)
    arguments = [0 if kind != "char *" else "x" for kind in catalogue[name][1]]
    result = getattr(native, name)(*arguments)
    assert result == expected and type(result) is type(expected)


def test_void_native_returns_none(native, sim):
    assert native.SET_PLAYER_MODEL(0, 1) is None
