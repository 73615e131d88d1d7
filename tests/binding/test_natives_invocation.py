"""The calling sequence as the game sees it: which slots each native gets, in
which order, and how its result storage is read back."""
import struct

import pytest

from natives_support import BY_NAME, float_bits, single


def hash_of(name):
    return BY_NAME[name].hash


PUSHES = [
    # native,                   arguments,                        slots the game receives
    ("GET_NUMBER_OF_PLAYERS",   (),                               []),
    ("SET_PLAYER_TEAM",         (0, -1),                          [0, 0x00000000FFFFFFFF]),
    ("SET_PLAYER_TEAM",         (2147483647, -2147483648),        [0x7FFFFFFF, 0x80000000]),
    ("SET_ENTITY_HEADING",      (7, 1.0),                         [7, 0x000000003F800000]),
    ("SET_ENTITY_HEADING",      (7, -0.5),                        [7, 0x00000000BF000000]),
    ("SET_ENTITY_HEADING",      (7, 3),                           [7, float_bits(3.0)]),
    ("CHANGE_PLAYER_PED",       (1, 2, True, False),              [1, 2, 1, 0]),
    ("SET_PLAYER_MODEL",        (0, 0xFFFFFFFF),                  [0, 0x00000000FFFFFFFF]),
    ("GET_PLAYER_RGB_COLOUR",   (3, None, None, None),            [3, 0, 0, 0]),
    ("SET_ENTITY_COORDS",       (1, 1.5, -2.5, 3.25, True, False, 1, 0),
                                [1, float_bits(1.5), float_bits(-2.5), float_bits(3.25), 1, 0, 1, 0]),
    ("TIMESTEP",                (),                               []),
]


@pytest.mark.parametrize("name, arguments, slots", PUSHES)
def test_arguments_travel_as_slots(native, sim, name, arguments, slots):
    getattr(native, name)(*arguments)
    assert sim.calls() == [(hash_of(name), slots)]


def test_hashes_keep_their_high_and_low_halves(native, sim):
    native.TIMESTEP()                  # the one hash below 2**32
    native._0x0032A6DBA562C518()       # leading zero digits
    assert [h for h, _ in sim.calls()] == [0x0000000050597EE2, 0x0032A6DBA562C518]


def test_addresses_fill_the_whole_slot_in_parameter_order(native, sim):
    first, second = native.new_Vector3(), native.new_Vector3()
    try:
        native.GET_MODEL_DIMENSIONS(0xFFFFFFFF, first, second)
        [(_, slots)] = sim.calls()
        assert slots == [0xFFFFFFFF, int(first), int(second)]
    finally:
        native.delete_Vector3(first)
        native.delete_Vector3(second)


def test_an_address_above_4_gib_travels_whole(native, sim):
    address = 0xFFFF7F00DEAD1238
    sim.set_result(hash_of("PRELOAD_FIND"), struct.pack("<Q", address))
    pointer = native.PRELOAD_FIND()
    sim.clear_calls()
    native.HAS_ENTITY_ANIM_FINISHED(1, pointer, None, 2)
    assert sim.calls() == [(hash_of("HAS_ENTITY_ANIM_FINISHED"), [1, address, 0, 2])]


def test_the_largest_native_pushes_24_slots_in_order(native, sim):
    arguments = [7] + [float(i) + 0.5 for i in range(12)] + [0xFFFFFFFF, 5, 6, -1, True, False, 9,
                                                              True, None, None, False]
    assert native.DRAW_MARKER(*arguments) is None
    [(hash, slots)] = sim.calls()
    assert hash == hash_of("DRAW_MARKER")
    assert slots == [7] + [float_bits(i + 0.5) for i in range(12)] + \
        [0xFFFFFFFF, 5, 6, 0xFFFFFFFF, 1, 0, 9, 1, 0, 0, 0]


def test_text_arguments_pass_copies_in_order(native, sim):
    arguments = [0] * 13 + [0, 0, 0, 0, False, False, 0, False, "dictionary", "texture", False]
    native.DRAW_MARKER(*arguments)
    [(_, slots)] = sim.calls()
    assert slots[21] != 0 and slots[22] != 0 and slots[21] != slots[22]
    assert slots[:21] + slots[23:] == [0] * 22


RESULTS = [
    # native,                       result bytes,                          value
    ("GET_PLAYER_PED",              b"\xff\xff\xff\xff",                   -1),
    ("GET_PLAYER_PED",              b"\x00\x00\x00\x80",                   -2147483648),
    ("GET_PLAYER_PED",              b"\x05\x00\x00\x00\xff\xff\xff\xff",   5),    # only bytes 0-3
    ("CREATE_CAM",                  b"\xff\xff\xff\xff",                   4294967295),
    ("ADD_BLIP_FOR_ENTITY",         b"\x00\x00\x00\x80",                   2147483648),
    ("GET_HASH_KEY",                b"\x00\x00\x00\x80",                   2147483648),
    ("IS_PLAYER_PLAYING",           b"\x01\x00\x00\x00",                   1),
    ("IS_PLAYER_PLAYING",           b"\x07\x00\x00\x00",                   7),    # whatever the game gave
    ("GET_WANTED_LEVEL_RADIUS",     struct.pack("<f", 0.1),                single(0.1)),
    ("TIMESTEP",                    struct.pack("<f", -1e-30),             single(-1e-30)),
    ("GET_NUMBER_OF_PLAYERS",       b"",                                   0),    # storage left at zero
]


@pytest.mark.parametrize("name, data, value", RESULTS)
def test_result_is_read_from_the_start_of_the_storage(native, sim, name, data, value):
    sim.set_result(hash_of(name), data)
    arguments = ["text" if t == "char *" else 0 for t in BY_NAME[name].types]
    result = getattr(native, name)(*arguments)
    assert type(result) is type(value) and result == value


def test_float_result_is_widened_exactly(native, sim):
    sim.set_result(hash_of("GET_WANTED_LEVEL_RADIUS"), struct.pack("<I", 0x7F7FFFFF))
    assert native.GET_WANTED_LEVEL_RADIUS(0) == 3.4028234663852886e38
    sim.set_result(hash_of("GET_WANTED_LEVEL_RADIUS"), struct.pack("<I", 0x7FC00001))
    result = native.GET_WANTED_LEVEL_RADIUS(0)
    assert result != result


def test_vector3_result_copies_all_24_bytes(native, sim):
    data = struct.pack("<fIfIfI", 1.5, 0x12345678, -0.25, 0xFFFFFFFF, 1e10, 1)
    sim.set_result(hash_of("GET_ENTITY_COORDS"), data)
    v = native.GET_ENTITY_COORDS(1, True)
    try:
        fields = (native.Vector3_x_get(v), native.Vector3__paddingx_get(v), native.Vector3_y_get(v),
                  native.Vector3__paddingy_get(v), native.Vector3_z_get(v), native.Vector3__paddingz_get(v))
        assert fields == (1.5, 0x12345678, -0.25, 0xFFFFFFFF, single(1e10), 1)
        # The record is a copy: a later answer of the game does not change it.
        sim.set_result(hash_of("GET_ENTITY_COORDS"), bytes(24))
        native.GET_ENTITY_COORDS(1, True)
        assert native.Vector3__paddingx_get(v) == 0x12345678
    finally:
        native.delete_Vector3(v)


def test_void_native_gives_none_whatever_the_storage_holds(native, sim):
    sim.set_result(hash_of("SET_PLAYER_MODEL"), b"\x01" * 24)
    assert native.SET_PLAYER_MODEL(0, 1) is None
