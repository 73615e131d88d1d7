"""The Vector3 functions: records made, read, written and destroyed from
Python, and the class that the script package registers for them."""
import json
import math

import pytest

from natives_support import VECTOR3_FUNCTIONS, parser_count_message, single

FLOAT_FIELDS = ["x", "y", "z"]
PAD_FIELDS = ["_paddingx", "_paddingy", "_paddingz"]


def fields(native, v):
    return [getattr(native, f"Vector3_{f}_get")(v) for f in ("x", "_paddingx", "y", "_paddingy", "z", "_paddingz")]


def test_a_new_record_is_all_zero_and_owned(native, vector):
    assert fields(native, vector) == [0.0, 0, 0.0, 0, 0.0, 0]
    assert [type(value) for value in fields(native, vector)] == [float, int] * 3
    assert type(vector).__name__ == "SwigPyObject" and vector.own() is True


STORED = [
    # field,       value set,       value read back
    ("x",          1.5,             1.5),
    ("x",          0.1,             0.10000000149011612),
    ("y",          -3,              -3.0),
    ("z",          3.4028234663852886e38, 3.4028234663852886e38),
    ("z",          float("-inf"),   float("-inf")),
    ("_paddingx",  4294967295,      4294967295),
    ("_paddingy",  0x80000000,      0x80000000),
    ("_paddingz",  True,            1),
]


@pytest.mark.parametrize("field, value, read", STORED)
def test_each_field_keeps_its_own_value(native, vector, field, value, read):
    getattr(native, f"Vector3_{field}_set")(vector, value)
    expected = [0.0, 0, 0.0, 0, 0.0, 0]
    expected[["x", "_paddingx", "y", "_paddingy", "z", "_paddingz"].index(field)] = read
    assert fields(native, vector) == expected


def test_nan_is_stored(native, vector):
    native.Vector3_y_set(vector, float("nan"))
    assert math.isnan(native.Vector3_y_get(vector))


REFUSED = [
    # function,                 value,        error,         type
    ("Vector3_x_set",           "1",          TypeError,     "float"),
    ("Vector3_y_set",           1e39,         OverflowError, "float"),
    ("Vector3_z_set",           2**31,        OverflowError, "float"),
    ("Vector3_z_set",           None,         TypeError,     "float"),
    ("Vector3__paddingx_set",   -1,           OverflowError, "DWORD"),
    ("Vector3__paddingy_set",   4294967296,   TypeError,     "DWORD"),
    ("Vector3__paddingz_set",   1.0,          TypeError,     "DWORD"),
]


@pytest.mark.parametrize("function, value, error, type_name", REFUSED)
def test_a_refused_value_leaves_the_record_unchanged(native, vector, leak_check, function, value, error,
                                                     type_name):
    getattr(native, function)(vector, 7)
    before = fields(native, vector)

    def case():
        with pytest.raises(error) as raised:
            getattr(native, function)(vector, value)
        assert str(raised.value) == f"in method '{function}', argument 2 of type '{type_name}'"
    leak_check(case)
    assert fields(native, vector) == before


SELF_TAKERS = [f for f in VECTOR3_FUNCTIONS if f.endswith(("_get", "_set"))] + ["delete_Vector3"]


@pytest.mark.parametrize("function", SELF_TAKERS)
@pytest.mark.parametrize("self_value", [5, "v", 1.0, object()])
def test_self_must_lead_to_a_vector3(native, sim, function, self_value):
    arguments = (self_value, 1) if function.endswith("_set") else (self_value,)
    with pytest.raises(TypeError) as raised:
        getattr(native, function)(*arguments)
    assert str(raised.value) == f"in method '{function}', argument 1 of type 'Vector3 *'"


def test_self_of_another_pointer_type_is_refused(native, sim):
    import struct
    from natives_support import BY_NAME
    sim.set_result(BY_NAME["PRELOAD_FIND"].hash, struct.pack("<Q", 0x1000))
    pointer = native.PRELOAD_FIND()
    with pytest.raises(TypeError, match="argument 1 of type 'Vector3 \\*'"):
        native.Vector3_x_get(pointer)
    with pytest.raises(TypeError, match="argument 1 of type 'Vector3 \\*'"):
        native.delete_Vector3(pointer)
    assert pointer.own() is False


ARITIES = {f: 2 if f.endswith("_set") else 1 for f in VECTOR3_FUNCTIONS}
ARITIES["new_Vector3"] = 0


@pytest.mark.parametrize("function", VECTOR3_FUNCTIONS)
def test_wrong_argument_count_is_the_parsers_error(native, function):
    wanted = ARITIES[function]
    parsed_name = "swigregister" if function == "Vector3_swigregister" else function
    for given in {wanted + 1, max(wanted - 1, 0)} - {wanted}:
        with pytest.raises(TypeError) as raised:
            getattr(native, function)(*([None] * given))
        assert str(raised.value) == parser_count_message(parsed_name, wanted, given)
    with pytest.raises(TypeError, match="takes no keyword arguments"):
        getattr(native, function)(value=1)


def test_none_as_self(native):
    assert native.Vector3_y_set(None, 1.0) is None
    assert native.Vector3__paddingz_set(None, 5) is None
    # A null record has nothing to read.
    assert native.Vector3_x_get(None) is None
    assert native.delete_Vector3(None) is None


def test_an_object_with_this_stands_for_its_record(native, vector):
    class Holder:
        def __init__(self, this):
            self.this = this
    native.Vector3_z_set(Holder(vector), 2.5)
    assert native.Vector3_z_get(Holder(Holder(vector))) == 2.5


def test_delete_destroys_once_and_leaves_the_object_harmless(native, capfd):
    v = native.new_Vector3()
    native.Vector3_x_set(v, 1.0)
    assert native.delete_Vector3(v) is None
    assert v.own() is False
    # The object no longer leads to a record: nothing is read, written or freed again.
    assert native.Vector3_x_get(v) is None
    assert native.Vector3_x_set(v, 2.0) is None
    assert native.delete_Vector3(v) is None
    del v
    assert "memory leak" not in capfd.readouterr().out


def test_instance_method_helper(native):
    def function(self, value):
        return (self, value)
    method = native.SWIG_PyInstanceMethod_New(function)
    assert type(method).__name__ == "instancemethod" and method.__func__ is function

    class Class:
        call = method
    instance = Class()
    assert instance.call(3) == (instance, 3)
    for arguments in ((), (function, function)):
        with pytest.raises(TypeError, match="SWIG_PyInstanceMethod_New"):
            native.SWIG_PyInstanceMethod_New(*arguments)


REGISTERED = r'''
import json, struct, sys
import _gta_native as native
import gamesim

destroyed = []

class Vector3:
    __slots__ = ("this",)
    def __swig_destroy__(proxy):
        destroyed.append(int(proxy))
        native.delete_Vector3(proxy)

before = native.GET_ENTITY_COORDS(1, True)
bare_before = type(before).__name__
native.delete_Vector3(before)

assert native.Vector3_swigregister(Vector3) is None
hash = 0x3FEF770D40960D5A
gamesim.set_result(hash, struct.pack("<fIfIfI", 1.5, 0xFFFFFFFF, -2.0, 7, 0.1, 0x80000000))
v = native.GET_ENTITY_COORDS(1, True)
w = native.GET_ENTITY_COORDS(1, True)
fresh = native.new_Vector3()
address = int(v.this)
result = {
    "bare_before": bare_before,
    "class": type(v).__name__, "distinct": v is not w and int(v.this) != int(w.this),
    "owned": v.this.own(),
    "fields": [native.Vector3_x_get(v), native.Vector3__paddingx_get(v), native.Vector3_y_get(v),
               native.Vector3__paddingy_get(v), native.Vector3_z_get(v), native.Vector3__paddingz_get(v)],
    "new_is_bare": type(fresh).__name__,
    "pushed": None,
}
gamesim.clear_calls()
native.GET_MODEL_DIMENSIONS(0, v, fresh)
result["pushed"] = gamesim.calls()[0][1] == [0, address, int(fresh)]
del v
result["destroyed"] = destroyed == [address]
del w
result["destroyed_both"] = len(destroyed) == 2
native.delete_Vector3(fresh)
print(json.dumps(result))
'''


def test_registered_class_receives_results_and_destroys_them(run_python):
    run = run_python(REGISTERED)
    assert run.returncode == 0, run.stderr
    assert "memory leak" not in run.stdout
    result = json.loads(run.stdout.strip().splitlines()[-1])
    assert result == {
        "bare_before": "SwigPyObject", "class": "Vector3", "distinct": True, "owned": True,
        "fields": [1.5, 0xFFFFFFFF, -2.0, 7, single(0.1), 0x80000000],
        "new_is_bare": "SwigPyObject", "pushed": True, "destroyed": True, "destroyed_both": True,
    }


def test_swigregister_accepts_any_object_and_a_second_registration_replaces_the_first(run_python):
    run = run_python(r'''
        import _gta_native as native
        class First:
            pass
        class Second:
            __swig_destroy__ = native.delete_Vector3
        native.Vector3_swigregister(First)
        native.Vector3_swigregister(Second)
        v = native.GET_ENTITY_COORDS(1, True)
        print(type(v).__name__)
        del v
    ''')
    assert run.returncode == 0, run.stderr
    assert run.stdout.split() == ["Second"]
