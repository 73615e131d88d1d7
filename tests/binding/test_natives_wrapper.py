"""The rule every binding function follows: parse, convert in order, invoke,
convert the result, release; and what a caller sees when an argument is bad."""
import ctypes
import gc
import struct

import pytest

from natives_support import BY_NAME, GameSide, float_bits

ANY_ADDRESS = 0x00007F00C0FFEE00


class Holder:
    """An object standing for a record through its `this`, as the package's class does."""

    def __init__(self, this):
        self.this = this


BAD_ARGUMENTS = [
    # native,                     arguments,                        error,         position, type
    ("GET_PLAYER_PED",            (1.5,),                           TypeError,     1, "Player"),
    ("GET_PLAYER_PED",            (2**31,),                         OverflowError, 1, "Player"),
    ("GET_PLAYER_PED",            (-2**31 - 1,),                    OverflowError, 1, "Player"),
    ("GET_PLAYER_PED",            ("0",),                           TypeError,     1, "Player"),
    ("SET_PLAYER_MODEL",          (0, -1),                          OverflowError, 2, "Hash"),
    ("SET_PLAYER_MODEL",          (0, 2**32),                       TypeError,     2, "Hash"),
    ("SET_PLAYER_MODEL",          (0, -2**31 - 1),                  TypeError,     2, "Hash"),
    ("SPECIAL_ABILITY_DEACTIVATE", (-1,),                           OverflowError, 1, "Any"),
    ("CHANGE_PLAYER_PED",         (0, 1, 2.0, 0),                   TypeError,     3, "BOOL"),
    ("SET_ENTITY_COORDS",         (1, 0.0, "1", 0.0, 0, 0, 0, 0),   TypeError,     3, "float"),
    ("SET_ENTITY_COORDS",         (1, 0.0, 0.0, 1e39, 0, 0, 0, 0),  OverflowError, 4, "float"),
    ("SET_ENTITY_COORDS",         (1, 0.0, 0.0, 2**31, 0, 0, 0, 0), OverflowError, 4, "float"),
    ("SET_ENTITY_COORDS",         (1, 0.0, 0.0, 0.0, 0, 0, 0, 1.0), TypeError,     8, "BOOL"),
    ("SET_PLAYER_TEAM",           (0, None),                        TypeError,     2, "int"),
    ("SET_PLAYER_MAY_ONLY_ENTER_THIS_VEHICLE", (0, 1.0),            TypeError,     2, "Vehicle"),
    ("IS_PLAYER_TARGETTING_ENTITY", (0, 2**40),                     OverflowError, 2, "Entity"),
    ("PLACE_OBJECT_ON_GROUND_PROPERLY", ([],),                      TypeError,     1, "Object"),
    ("GET_HASH_KEY",              (b"adder",),                      TypeError,     1, "char *"),
    ("GET_HASH_KEY",              ("\udc80",),                      TypeError,     1, "char *"),
    ("GET_HASH_KEY",              (5,),                             TypeError,     1, "char *"),
    ("ARE_STRINGS_EQUAL",         ("a", 5),                         TypeError,     2, "char *"),
    ("GET_MODEL_DIMENSIONS",      (0, 5, None),                     TypeError,     2, "Vector3 *"),
    ("GET_MODEL_DIMENSIONS",      (0, None, Holder(7)),             TypeError,     3, "Vector3 *"),
    ("GET_PLAYER_RGB_COLOUR",     (0, None, 1, None),               TypeError,     3, "int *"),
    ("GET_PLAYER_TARGET_ENTITY",  (0, "x"),                         TypeError,     2, "Entity *"),
    ("SET_PED_AS_NO_LONGER_NEEDED", (0,),                           TypeError,     1, "Ped *"),
    ("SET_VEHICLE_AS_NO_LONGER_NEEDED", (0.0,),                     TypeError,     1, "Vehicle *"),
    ("SET_OBJECT_AS_NO_LONGER_NEEDED", (object(),),                 TypeError,     1, "Object *"),
    ("GET_ENTITY_QUATERNION",     (0, None, None, None, 3),         TypeError,     5, "float *"),
    ("ADD_RELATIONSHIP_GROUP",    ("g", 1),                         TypeError,     2, "Hash *"),
    ("HAS_ENTITY_ANIM_FINISHED",  (0, 0, None, 0),                  TypeError,     2, "Any *"),
]


@pytest.mark.parametrize("name, arguments, error, position, type_name", BAD_ARGUMENTS)
def test_bad_argument_raises_before_the_native_runs(native, sim, leak_check, name, arguments, error,
                                                    position, type_name):
    def case():
        with pytest.raises(error) as raised:
            getattr(native, name)(*arguments)
        assert str(raised.value) == f"in method '{name}', argument {position} of type '{type_name}'"
    leak_check(case)
    assert sim.calls() == []


def test_first_failure_ends_the_call_and_later_arguments_are_not_looked_at(native, sim):
    class Exploding:
        def __index__(self):
            raise AssertionError("looked at")
        __int__ = __float__ = __index__

    with pytest.raises(TypeError, match="argument 2 of type 'float'"):
        native.SET_ENTITY_COORDS(1, "x", Exploding(), Exploding(), 0, 0, 0, 0)
    assert sim.calls() == []


def test_pointer_objects_must_have_the_parameter_descriptor(native, sim, any_pointer, vector):
    with pytest.raises(TypeError) as raised:
        native.GET_PLAYER_RGB_COLOUR(0, any_pointer, None, None)
    assert str(raised.value) == "in method 'GET_PLAYER_RGB_COLOUR', argument 2 of type 'int *'"
    with pytest.raises(TypeError) as raised:
        native.HAS_ENTITY_ANIM_FINISHED(0, vector, None, 0)
    assert str(raised.value) == "in method 'HAS_ENTITY_ANIM_FINISHED', argument 2 of type 'Any *'"
    assert sim.calls() == []


def test_pointer_parameters_accept_their_objects(native, sim, any_pointer, vector):
    native.GET_MODEL_DIMENSIONS(1, vector, Holder(Holder(vector)))   # `this` followed twice
    native.ADD_RELATIONSHIP_GROUP("group", any_pointer)               # Any * serves a Hash *
    native.HAS_ENTITY_ANIM_FINISHED(0, any_pointer, Holder(any_pointer), 0)
    calls = sim.calls()
    assert [slots for _, slots in calls][0] == [1, int(vector), int(vector)]
    address = int(any_pointer)
    assert calls[1][1][1] == address
    assert calls[2][1] == [0, address, address, 0]


def test_a_pointer_argument_keeps_its_ownership(native, sim, vector):
    native.GET_MODEL_DIMENSIONS(1, vector, None)
    assert vector.own() is True


def test_native_writes_through_a_vector3_argument(native, sim, vector):
    def write(slots, result):
        record = ctypes.cast(slots[1], ctypes.POINTER(ctypes.c_uint32 * 6)).contents
        record[0], record[1], record[2] = float_bits(2.5), 77, float_bits(-1.0)

    with GameSide(on_call=write):
        native.GET_MODEL_DIMENSIONS(1, vector, None)
    assert (native.Vector3_x_get(vector), native.Vector3__paddingx_get(vector),
            native.Vector3_y_get(vector)) == (2.5, 77, -1.0)


def test_texts_reach_the_game_as_utf8_copies(native, sim):
    texts = ["adder", "", "\u00e9t\u00e9", "\U0001F697 car", "nul\0inside", "a" * 5000]
    # Short texts of one call share space; these fill it, overflow it, or
    # overflow it with the second text only.
    pairs = [("first", "second \u00fc"), ("a" * 255, "b"), ("c" * 200, "d" * 200), ("\u00e9" * 127, "e")]
    with GameSide() as game:
        game.text_slots = (0,)
        for text in texts:
            native.GET_HASH_KEY(text)
        game.text_slots = (21, 22)
        for pair in pairs:
            native.DRAW_MARKER(*([0] * 21), *pair, 0)
        game.text_slots = (0,)
        native.GET_HASH_KEY(None)
    expected = ([[t.encode().split(b"\0")[0]] for t in texts] + [[t.encode() for t in pair] for pair in pairs]
                + [[None]])
    assert game.texts == expected


def test_text_result_is_copied_while_the_argument_copies_live(native, sim):
    # The game answers _GET_LABEL_TEXT with the very copy of the argument that
    # it was given; the binding must make the str before it frees that copy.
    with GameSide() as game:
        game.echo_slot = 0
        results = [native._GET_LABEL_TEXT(text) for text in ("label", "\u00e9t\u00e9", "x" * 300)]
    assert results == ["label", "\u00e9t\u00e9", "x" * 300]


def test_null_results(native, sim):
    assert native.GET_PLAYER_NAME(0) is None       # char * result of null
    assert native.PRELOAD_FIND() is None           # pointer result of null


def test_pointer_result_is_a_proxy_that_owns_nothing(native, sim, capfd):
    sim.set_result(BY_NAME["PRELOAD_FIND"].hash, struct.pack("<Q", ANY_ADDRESS))
    pointer = native.PRELOAD_FIND()
    assert type(pointer).__name__ == "SwigPyObject"
    assert int(pointer) == ANY_ADDRESS
    assert pointer.own() is False
    del pointer   # an owning proxy without a destroy function would report a leak here
    gc.collect()
    assert "memory leak" not in capfd.readouterr().out


def test_vector3_results_are_new_owning_objects(native, sim):
    first, second = native.GET_ENTITY_COORDS(1, True), native.GET_ENTITY_COORDS(1, True)
    try:
        assert first is not second and int(first) != int(second)
        assert first.own() is True and second.own() is True
        assert type(first).__name__ == "SwigPyObject"   # no class registered in this interpreter
    finally:
        native.delete_Vector3(first)
        native.delete_Vector3(second)


def test_void_natives_return_none_and_number_results_are_plain_ints(native, sim):
    sim.set_result(BY_NAME["IS_PLAYER_PLAYING"].hash, b"\x01")
    result = native.IS_PLAYER_PLAYING(0)
    assert type(result) is int and result == 1
    assert native.SET_PLAYER_TEAM(0, 1) is None
