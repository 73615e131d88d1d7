"""The package's Vector3 class over the real binding: its instances are the
records' pointer objects themselves, their fields read and write the record,
each record is destroyed exactly once, and a module made by SWIG finds the
record through `this`."""
import ctypes
import importlib.util
import os
import struct

import pytest

import _gta_native as native
import _peer_pointers as peer
from natives_support import GameSide, single

PACKAGE = os.environ.get("TOLVANE_GTA_SOURCE") or os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                "..", "..", "python", "gta")
COORDS = 0x3FEF770D40960D5A
destroyed = []


@pytest.fixture(scope="module")
def Vector3():
    located = importlib.util.spec_from_file_location("gta_vector", os.path.join(PACKAGE, "vector.py"))
    module = importlib.util.module_from_spec(located)
    located.loader.exec_module(module)
    cls = module.Vector3

    # The package's own destroy function, counted: registered again with it.
    def destroy(proxy):
        destroyed.append(int(proxy))
        native.delete_Vector3(proxy)
    cls.__swig_destroy__ = destroy
    native.Vector3_swigregister(cls)
    return cls


@pytest.fixture(autouse=True)
def no_destroyed():
    destroyed.clear()


def record(x, y, z, pads=(0, 0, 0)):
    return struct.pack("<fIfIfI", x, pads[0], y, pads[1], z, pads[2])


def test_a_result_is_one_object_that_is_the_records_pointer_object(native, sim, Vector3):
    sim.set_result(COORDS, record(1.5, -2.0, 0.25, pads=(7, 8, 9)))
    v = native.GET_ENTITY_COORDS(1, True)
    assert type(v) is Vector3 and type(v).__mro__[2].__name__ == "SwigPyObject"
    assert (v.x, v.y, v.z) == (1.5, -2.0, 0.25)
    assert [native.Vector3__paddingx_get(v), native.Vector3__paddingz_get(v)] == [7, 9]
    assert v.own() is True and v.next() is None
    address = int(v)
    del v
    assert destroyed == [address]


def test_new_vector3_stays_a_bare_pointer_object(native, Vector3):
    bare = native.new_Vector3()
    assert type(bare).__name__ == "SwigPyObject"
    native.delete_Vector3(bare)


def test_fields_are_the_records_own(native, Vector3):
    v = Vector3(1, 2.5, z=-3)
    assert (native.Vector3_x_get(v), native.Vector3_y_get(v), native.Vector3_z_get(v)) == (1.0, 2.5, -3.0)
    v.x = 0.1
    native.Vector3_z_set(v, 9)
    assert native.Vector3_x_get(v) == single(0.1) == v.x
    assert v.z == 9.0


FIELD_ERRORS = [
    # field, value,   error,         message
    ("y",   "7",      TypeError,     "in method 'Vector3_y_set', argument 2 of type 'float'"),
    ("x",   2 ** 40,  OverflowError, "in method 'Vector3_x_set', argument 2 of type 'float'"),
    ("z",   1e39,     OverflowError, "in method 'Vector3_z_set', argument 2 of type 'float'"),
    ("x",   None,     TypeError,     "in method 'Vector3_x_set', argument 2 of type 'float'"),
]


@pytest.mark.parametrize("field, value, error, message", FIELD_ERRORS)
def test_a_wrong_value_names_the_field_and_leaves_the_record(Vector3, field, value, error, message):
    v = Vector3(1, 2, 3)
    with pytest.raises(error) as raised:
        setattr(v, field, value)
    assert str(raised.value) == message
    assert tuple(v) == (1.0, 2.0, 3.0)
    with pytest.raises(error) as raised:
        Vector3(**{field: value})
    assert str(raised.value) == message
    with pytest.raises(AttributeError):
        del v.x


def test_every_record_is_destroyed_once(native, sim, Vector3):
    sim.set_result(COORDS, record(1, 2, 3))
    made = [Vector3(), native.GET_ENTITY_COORDS(1, True), Vector3(4, 5, 6), native.GET_ENTITY_COORDS(1, True)]
    made[2].this   # its ownership moves to the pointer object that `this` gives out
    addresses = [int(v) for v in made]
    deleted = made.pop(3)
    native.delete_Vector3(deleted)          # at once, not through the class
    assert deleted.x is None and deleted.this.own() is False
    del deleted
    made.clear()
    assert sorted(destroyed) == sorted(addresses[:3])


def test_a_swig_module_that_deletes_through_this_takes_the_record(native, Vector3):
    v = Vector3(1, 2, 3)
    this = v.this
    assert type(this).__name__ == "SwigPyObject" and type(this) is not Vector3
    assert int(this) == int(v) and v.this is this
    assert (this.own(), v.own()) == (True, False)
    peer.delete_Vector3(v)                   # finds `this` and disowns it
    assert this.own() is False
    del v, this
    assert destroyed == []


def test_a_swig_module_reads_instances_and_makes_them(native, Vector3):
    assert peer.vector_sum(Vector3(1, 2, 4)) == 7.0
    theirs = peer.vector_make(1.0, 2.0, 3.0)
    assert type(theirs) is Vector3 and tuple(theirs) == (1.0, 2.0, 3.0)
    address = int(theirs)
    del theirs
    assert address in destroyed


def test_natives_write_into_an_instance(native, Vector3):
    def write(slots, result):
        ctypes.c_float.from_address(slots[1]).value = 2.5
        ctypes.c_float.from_address(slots[1] + 16).value = -1.0

    smallest = Vector3(9, 9, 9)
    with GameSide(on_call=write):
        native.GET_MODEL_DIMENSIONS(1, smallest, None)
    assert tuple(smallest) == (2.5, 9.0, -1.0)
