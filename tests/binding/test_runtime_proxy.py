"""Pointer proxies in this interpreter, before any class is registered:
the type, its methods, representation, comparison, ownership and `this`
chains, and how objects become addresses for pointer parameters."""
import struct
import sys

import pytest

import runtime_records

Py_TPFLAGS_HEAPTYPE = 1 << 9
Py_TPFLAGS_BASETYPE = 1 << 10
Py_TPFLAGS_HAVE_GC = 1 << 14


def test_proxy_type_settings(native, vector):
    proxy_type = type(vector)
    assert proxy_type.__name__ == "SwigPyObject"
    assert proxy_type.__doc__ == "Swig object carries a C/C++ instance pointer"
    flags = proxy_type.__flags__
    assert not flags & (Py_TPFLAGS_HEAPTYPE | Py_TPFLAGS_BASETYPE | Py_TPFLAGS_HAVE_GC)
    assert proxy_type.__basicsize__ == object.__basicsize__ + 32
    with pytest.raises(TypeError):
        proxy_type()
    with pytest.raises(TypeError):
        type("Sub", (proxy_type,), {})
    with pytest.raises(AttributeError):
        vector.anything = 1
    assert not hasattr(vector, "__dict__")


def test_module_exposes_no_type_and_no_constant(native):
    for name in dir(native):
        if not name.startswith("__"):
            assert callable(getattr(native, name)) and not isinstance(getattr(native, name), type), name


METHODS = [
    ("disown", "releases ownership of the pointer"),
    ("acquire", "acquires ownership of the pointer"),
    ("own", "returns/sets ownership of the pointer"),
    ("append", "appends another 'this' object"),
    ("next", "returns the next 'this' object"),
    ("__repr__", "returns object representation"),
]


def test_methods_with_their_documentation(vector):
    members = type(vector).__dict__
    named = [name for name in members if name in dict(METHODS) and name != "__repr__"]
    assert named == [name for name, _ in METHODS[:-1]], "in table order"
    for name, doc in METHODS:
        assert type(members[name]).__name__ == "method_descriptor", name
        assert members[name].__doc__ == doc


def representation(proxy, display):
    return f"<Swig Object of type '{display}' at 0x{id(proxy):x}>"


def test_representation_names_the_type_and_the_proxy_itself(vector, pointer_at):
    assert repr(vector) == representation(vector, "Vector3 *") == vector.__repr__() == str(vector)
    pointer = pointer_at(0x1234)
    assert repr(pointer) == representation(pointer, "LCID *")


def test_representation_of_a_chain_is_the_links_back_to_back(vector, pointer_at):
    first, second = pointer_at(0x10), pointer_at(0x20)
    first.append(second)
    second.append(vector)
    assert repr(first) == representation(first, "LCID *") + representation(second, "LCID *") + \
        representation(vector, "Vector3 *")


def test_long_chain_is_shown_and_released_without_deep_recursion(native, sim, catalogue, pointer_at):
    head = pointer_at(1)
    link = head
    sim.set_result(catalogue["PRELOAD_FIND"][0], struct.pack("<Q", 1))
    for _ in range(300000):   # deeper than the C stack would allow one frame per link
        following = native.PRELOAD_FIND()
        link.append(following)
        link = following
    sim.clear_calls()
    assert repr(head).count("<Swig Object") == 300001
    del link, following
    del head


COMPARISONS = [
    # first, second address, op, result
    (0x10, 0x10, "==", True),
    (0x10, 0x10, "!=", False),
    (0x10, 0x20, "==", False),
    (0x10, 0x20, "!=", True),
    (0xFFFFFFFFFFFFFFF0, 0x10, "==", False),
]


@pytest.mark.parametrize("first, second, op, result", COMPARISONS)
def test_equality_compares_addresses(pointer_at, first, second, op, result):
    a, b = pointer_at(first), pointer_at(second)
    assert a is not b
    assert (a == b if op == "==" else a != b) is result


@pytest.mark.parametrize("operation", [lambda a, b: a < b, lambda a, b: a >= b, hash,
                                       lambda a, b: {a}])
def test_order_and_hash_are_refused(pointer_at, operation):
    a, b = pointer_at(8), pointer_at(8)
    with pytest.raises(TypeError):
        operation(a, b) if operation is not hash else hash(a)


def test_comparison_with_another_object_is_false(pointer_at):
    a = pointer_at(8)
    assert (a == 8) is False and (a != 8) is True and (a == None) is False  # noqa: E711


@pytest.mark.parametrize("address", [1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFFFFFFFFF0])
def test_int_of_a_proxy_is_its_native_address(pointer_at, address):
    assert int(pointer_at(address)) == address


def test_null_pointer_result_is_none(native, sim):
    assert native.PRELOAD_FIND() is None


OWNERSHIP = [
    # steps on a fresh owning proxy,                       results,                  owned at the end
    ([("own",)],                                            [True],                   1),
    ([("own", 0), ("own",)],                                [True, False],            0),
    ([("own", 0), ("own", 1), ("own",)],                    [True, False, True],      1),
    ([("disown",), ("own",)],                               [None, False],            0),
    ([("disown",), ("acquire",), ("own",)],                 [None, None, True],       1),
    ([("own", []), ("own", "x"), ("own",)],                 [True, False, True],      1),
]


@pytest.mark.parametrize("steps, results, owned", OWNERSHIP)
def test_ownership(vector, steps, results, owned):
    assert [getattr(vector, step[0])(*step[1:]) for step in steps] == results
    assert runtime_records.proxy_fields(vector).owned == owned
    vector.acquire()   # so that the fixture's delete finds an owning proxy either way


class Undecidable:
    def __bool__(self):
        raise ZeroDivisionError("no truth")


def test_own_with_an_undecidable_argument_raises_and_keeps_the_state(vector):
    with pytest.raises(ZeroDivisionError):
        vector.own(Undecidable())
    assert vector.own() is True
    with pytest.raises(TypeError):
        vector.own(1, 2)


def test_append_and_next(vector, pointer_at, leak_check):
    head = pointer_at(0x30)
    assert head.next() is None
    assert head.append(vector) is None
    assert head.next() is vector


@pytest.mark.parametrize("value", [5, None, "this", object()])
def test_append_refuses_what_is_not_a_proxy(pointer_at, value):
    with pytest.raises(TypeError, match="append\\(\\) argument must be SwigPyObject"):
        pointer_at(1).append(value)


def test_append_refuses_a_cycle(pointer_at):
    a, b = pointer_at(1), pointer_at(2)
    a.append(b)
    for head, tail in [(b, a), (a, a)]:
        with pytest.raises(ValueError):
            head.append(tail)
    assert b.next() is None


def test_second_append_replaces_and_releases_the_earlier_link(pointer_at):
    head, first, second = pointer_at(1), pointer_at(2), pointer_at(3)
    alone = sys.getrefcount(first)
    head.append(first)
    assert sys.getrefcount(first) == alone + 1
    head.append(second)
    assert head.next() is second
    assert sys.getrefcount(first) == alone


# --- objects to addresses ------------------------------------------------------

class Holder:
    def __init__(self, this):
        self.this = this


class FailingThis:
    @property
    def this(self):
        raise RuntimeError("not today")


class SelfThis:
    @property
    def this(self):
        return self


def vector_argument_cases(native, vector):
    return [
        # object,                               accepted (address) or refused (None)
        (vector,                                int(vector)),
        (Holder(vector),                        int(vector)),
        (Holder(Holder(vector)),                int(vector)),
        (Holder(Holder(Holder(Holder(vector)))), int(vector)),
        (None,                                  0),
        (Holder(5),                             None),
        (object(),                              None),
        (FailingThis(),                         None),
        (SelfThis(),                            None),
        (5,                                     None),
        ("text",                                None),
    ]


def test_vector_argument(native, sim, vector, leak_check):
    for obj, expected in vector_argument_cases(native, vector):
        def case():
            sim.clear_calls()
            if expected is None:
                with pytest.raises(TypeError) as raised:
                    native.GET_MOBILE_PHONE_POSITION(obj)
                assert str(raised.value) == \
                    "in method 'GET_MOBILE_PHONE_POSITION', argument 1 of type 'Vector3 *'"
                assert sim.calls() == []
            else:
                native.GET_MOBILE_PHONE_POSITION(obj)
                assert sim.calls()[0][1] == [expected], obj
        leak_check(case)


def test_pointer_of_another_descriptor_is_refused(native, sim, vector, pointer_at):
    cases = [
        ("GET_PLAYER_RGB_COLOUR", (0, pointer_at(0x40), None, None), 2, "int *"),
        ("GET_PLAYER_RGB_COLOUR", (0, None, None, vector), 4, "int *"),
        ("GET_MOBILE_PHONE_POSITION", (pointer_at(0x40),), 1, "Vector3 *"),
        ("GET_GROUND_Z_FOR_3D_COORD", (0.0, 0.0, 0.0, vector), 4, "float *"),
    ]
    for name, arguments, position, type_name in cases:
        with pytest.raises(TypeError) as raised:
            getattr(native, name)(*arguments)
        assert str(raised.value) == f"in method '{name}', argument {position} of type '{type_name}'"
    assert sim.calls() == []


def test_every_pointer_parameter_takes_none(native, sim):
    native.GET_PLAYER_RGB_COLOUR(0, None, None, None)
    native.GET_GROUND_Z_FOR_3D_COORD(1.0, 2.0, 3.0, None)
    assert [slots[-1] for _, slots in sim.calls()] == [0, 0]
    assert sim.calls()[0][1][1:] == [0, 0, 0]


def test_chain_converts_to_the_first_matching_link(native, sim, vector, pointer_at):
    head = pointer_at(0x50)
    head.append(vector)
    native.Vector3_y_set(vector, 4.5)
    assert native.Vector3_y_get(head) == 4.5
    native.GET_MOBILE_PHONE_POSITION(head)
    assert sim.calls()[0][1] == [int(vector)]
    spare = native.new_Vector3()
    spare_holder = Holder(spare)
    head.append(spare)   # now head -> spare
    native.delete_Vector3(spare_holder.this)
    assert runtime_records.proxy_fields(spare).owned == 0


def test_delete_disowns_only_the_matching_link(native, pointer_at):
    head = pointer_at(0x60)
    record = native.new_Vector3()
    head.append(record)
    head.acquire()
    native.delete_Vector3(head)
    assert runtime_records.proxy_fields(head).owned == 1, "the Any * link did not match"
    assert runtime_records.proxy_fields(record).owned == 0
    head.disown()


def test_cycle_made_by_a_peer_ends_the_walk(native, sim, peer, pointer_at):
    ring = peer.floatp().this
    ring.append(ring)          # the peer's own append does not refuse a cycle
    with pytest.raises(TypeError, match="argument 2 of type 'int \\*'"):
        native.GET_PLAYER_RGB_COLOUR(0, ring, None, None)
    with pytest.raises(ValueError):
        pointer_at(1).append(ring)
    assert sim.calls() == []
