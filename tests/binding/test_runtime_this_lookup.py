"""How the runtime finds and sets `this`: a slot of the class is read and
written directly, and every other kind of class goes through the attribute
protocol. Both must give what attribute lookup gives."""
import textwrap

import pytest


def slot_class():
    class Slotted:
        __slots__ = ("this",)
    return Slotted


def with_slot(native):
    holder = slot_class()()
    holder.this = native.new_Vector3()
    return holder


def unset_slot(native):
    return slot_class()()


def getattribute_override(native):
    class Watched:
        __slots__ = ("this", "seen")

        def __getattribute__(self, name):
            if name == "this":
                object.__getattribute__(self, "seen").append(name)
            return object.__getattribute__(self, name)
    watched = Watched()
    object.__setattr__(watched, "seen", [])
    object.__setattr__(watched, "this", native.new_Vector3())
    return watched


def property_in_subclass(native):
    # The subclass's property shadows the base class's slot, and makes a new
    # record on every access.
    class Fresh(slot_class()):
        __slots__ = ()
        this = property(lambda self: native.new_Vector3())
    return Fresh()


def member_of_another_class(native):
    class Donor:
        __slots__ = ("this",)

    class Borrower:
        this = Donor.__dict__["this"]
    return Borrower()


def chain_of_slots(native):
    outer, inner = slot_class()(), slot_class()()
    inner.this = native.new_Vector3()
    outer.this = inner
    return outer


def instance_dict(native):
    class Plain:
        pass
    plain = Plain()
    plain.this = native.new_Vector3()
    return plain


LOOKUPS = [
    # case,                    accepted
    (with_slot,                True),
    (unset_slot,               False),
    (getattribute_override,    True),
    (property_in_subclass,     True),
    (member_of_another_class,  False),
    (chain_of_slots,           True),
    (instance_dict,            True),
]


@pytest.mark.parametrize("make, accepted", LOOKUPS, ids=[m.__name__ for m, _ in LOOKUPS])
def test_this_is_found_as_attribute_lookup_finds_it(native, make, accepted):
    holder = make(native)
    if not accepted:
        with pytest.raises(TypeError) as raised:
            native.Vector3_x_get(holder)
        assert str(raised.value) == "in method 'Vector3_x_get', argument 1 of type 'Vector3 *'"
        return
    native.Vector3_x_set(holder, 1.5)
    expected = 0.0 if make is property_in_subclass else 1.5   # each access is a new record
    assert native.Vector3_x_get(holder) == expected
    if make is getattribute_override:
        assert object.__getattribute__(holder, "seen") == ["this", "this"]


REGISTERED = """
import struct
import _gta_native as native
import gamesim

class Watched:
    __slots__ = ("this",)
    __swig_destroy__ = native.delete_Vector3
    def __setattr__(self, name, value):
        print("set", name)
        object.__setattr__(self, name, value)

native.Vector3_swigregister(Watched)
result = native.GET_ENTITY_COORDS(1, True)
print(type(result).__name__, result.this.own())
del result

kept = []
def destroy(proxy):
    kept.append(proxy)
    native.delete_Vector3(proxy)

class Keeper:
    __slots__ = ("this",)
    __swig_destroy__ = staticmethod(destroy)

native.Vector3_swigregister(Keeper)
result = native.GET_ENTITY_COORDS(1, True)
del result
print("destroy kept", len(kept), kept[0].own())

native.Vector3_swigregister(Watched)
try:
    try:
        result = native.GET_ENTITY_COORDS(1, True)
        raise KeyError("pending")
    finally:
        del result
except KeyError as error:
    print("still", error.args[0])
"""


def test_registered_classes_see_the_assignment_and_the_destroy_call(run_python):
    result = run_python(textwrap.dedent(REGISTERED))
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "set this",              # a class with its own __setattr__ gets this through it
        "Watched True",
        "destroy kept 1 False",  # a Python destroy gets a borrowing proxy it may keep
        "set this",
        "still pending",         # a death during an exception leaves it pending
    ]
