"""Class bindings and the death of owning proxies. A class registration is
process-wide, so every case runs in an interpreter of its own."""
import textwrap

import pytest

PRELUDE = """
import struct, sys
import _gta_native as native
import gamesim
COORDS = 0x3FEF770D40960D5A   # GET_ENTITY_COORDS
def coords(*values):
    gamesim.set_result(COORDS, struct.pack("<fIfIfI", *values))
    return native.GET_ENTITY_COORDS(1, True)
"""

LEAK = "swig/python detected a memory leak of type '{}', no destructor found."


@pytest.fixture
def run(run_python):
    def run_case(code, expect_success=True):
        result = run_python(PRELUDE + textwrap.dedent(code))
        if expect_success:
            assert result.returncode == 0, result.stderr
        return result
    return run_case


def test_owning_proxy_without_a_destroy_function_reports_a_leak(run):
    out = run("""
        v = native.new_Vector3()
        del v
        print("after")
        r = coords(1, 0, 2, 0, 3, 0)
        print(type(r).__name__)
        del r
    """).stdout.splitlines()
    assert out == [LEAK.format("Vector3 *"), "after", "SwigPyObject", LEAK.format("Vector3 *")]


def test_borrowing_proxy_dies_silently(run):
    out = run("""
        v = native.new_Vector3()
        v.disown()
        del v
        print("done")
    """).stdout
    assert out == "done\n"


# What a registered class receives, by the kind of class registered.
REGISTRATIONS = [
    # class source,                                                        expected output
    ("""
class V:
    made = 0
    def __init__(self):
        V.made += 1
    __swig_destroy__ = native.delete_Vector3
""", ["V", "init 0", "x 1.5 pad 7", "this Vector3 *"]),
    ("""
class V(object):
    __slots__ = ("this", "__weakref__")
    __swig_destroy__ = native.delete_Vector3
    made = 0
""", ["V", "init 0", "x 1.5 pad 7", "this Vector3 *"]),
]


@pytest.mark.parametrize("source, expected", REGISTRATIONS, ids=["plain-class", "slots-class"])
def test_vector_result_is_an_instance_of_the_registered_class(run, source, expected):
    out = run(source + """
native.Vector3_swigregister(V)
r = coords(1.5, 7, 2, 0, 3, 0)
print(type(r).__name__)
print("init", V.made)
print("x", native.Vector3_x_get(r), "pad", native.Vector3__paddingx_get(r))
print("this", repr(r.this).split("'")[1])
assert r.this.own() is True
assert type(native.new_Vector3()) is type(r.this), "new_Vector3 stays bare"
del r
""").stdout.splitlines()
    assert out == expected


def test_registered_factory_object_makes_instances_through_its_new(run):
    out = run("""
        import types
        class Box:
            pass
        made = []
        def make(factory):
            made.append(factory)
            return Box()
        factory = types.SimpleNamespace(__new__=make, __swig_destroy__=native.delete_Vector3)
        native.Vector3_swigregister(factory)
        r = coords(2, 0, 0, 0, 0, 0)
        print(type(r).__name__, made == [factory], native.Vector3_x_get(r))
        del r
        print("ok")
    """).stdout
    assert out == "Box True 2.0\nok\n"


def test_destroy_function_is_called_with_a_borrowing_proxy_of_the_record(run):
    out = run("""
        seen = []
        def destroy(proxy):
            seen.append((int(proxy), proxy.own(), repr(proxy).split("'")[1]))
            native.delete_Vector3(proxy)
        class V:
            __swig_destroy__ = destroy
        native.Vector3_swigregister(V)
        r = coords(0, 0, 0, 0, 0, 0)
        address = int(r.this)
        del r
        print(seen == [(address, False, "Vector3 *")])
    """).stdout
    assert out == "True\n"


def test_destroy_that_raises_is_reported_and_the_pending_exception_survives(run):
    result = run("""
        def destroy(proxy):
            native.delete_Vector3(proxy)
            raise LookupError("from destroy")
        class V:
            __swig_destroy__ = destroy
        native.Vector3_swigregister(V)
        def dies_while_raising():
            r = coords(0, 0, 0, 0, 0, 0)
            raise KeyError("kept")
        try:
            dies_while_raising()
        except KeyError as error:
            print("caught", error)
        print("went on")
    """)
    assert result.stdout == "caught 'kept'\nwent on\n"
    assert "LookupError: from destroy" in result.stderr


def test_destroy_of_one_object_argument_may_keep_the_proxy(run):
    # list.append is a built-in of one argument: it is called directly with
    # the dying proxy, and keeps it.
    out = run("""
        kept = []
        class V:
            __swig_destroy__ = kept.append
        native.Vector3_swigregister(V)
        r = coords(5, 0, 0, 0, 0, 0)
        address = int(r.this)
        del r
        [proxy] = kept
        print(int(proxy) == address, proxy.own(), sys.getrefcount(proxy) - 1)
        kept.clear()
        print("released")
    """).stdout
    assert out == "True False 2\nreleased\n"


def test_failed_instance_creation_raises_and_destroys_the_record(run):
    out = run("""
        destroyed = []
        def destroy(proxy):
            destroyed.append(int(proxy))
            native.delete_Vector3(proxy)
        class NoRoom:
            __slots__ = ()
            __swig_destroy__ = destroy
        native.Vector3_swigregister(NoRoom)
        try:
            coords(1, 0, 0, 0, 0, 0)
        except AttributeError:
            print("raised")
        print(len(destroyed))
        class Refuses:
            def __new__(cls):
                raise PermissionError("no")
        factory = type("F", (), {})()
        factory.__new__ = lambda f: (_ for _ in ()).throw(PermissionError("no"))
        factory.__swig_destroy__ = destroy
        native.Vector3_swigregister(factory)
        try:
            coords(1, 0, 0, 0, 0, 0)
        except PermissionError:
            print("raised again")
        print(len(destroyed))
    """).stdout
    assert out == "raised\n1\nraised again\n2\n"


def test_registering_again_replaces_and_releases_the_earlier_class(run):
    out = run("""
        class First:
            __swig_destroy__ = native.delete_Vector3
        class Second:
            __swig_destroy__ = native.delete_Vector3
        alone = sys.getrefcount(First)
        native.Vector3_swigregister(First)
        print(sys.getrefcount(First) - alone)
        native.Vector3_swigregister(Second)
        print(sys.getrefcount(First) - alone)
        r = coords(0, 0, 0, 0, 0, 0)
        print(type(r).__name__)
        del r
    """).stdout
    assert out == "2\n0\nSecond\n"


def test_destroy_lookup_failure_is_no_destroy(run):
    out = run("""
        class Meta(type):
            def __getattr__(cls, name):
                raise RuntimeError("no " + name)
        class V(metaclass=Meta):
            pass
        native.Vector3_swigregister(V)
        r = coords(0, 0, 0, 0, 0, 0)
        print(type(r).__name__)
        del r
    """).stdout.splitlines()
    assert out == ["V", LEAK.format("Vector3 *")]


def test_this_made_afresh_lives_until_the_call_is_over(run):
    # Each look-up of `this` makes a new owning record that nothing else
    # holds; with a destroy function registered it is freed as soon as the
    # proxy dies, so the call must hold it while it writes.
    out = run("""
        destroyed = []
        def destroy(proxy):
            destroyed.append(int(proxy))
            native.delete_Vector3(proxy)
        class V:
            __swig_destroy__ = destroy
        native.Vector3_swigregister(V)
        class FreshThis:
            @property
            def this(self):
                return native.new_Vector3()
        fresh = FreshThis()
        native.Vector3_x_set(fresh, 2.5)
        print(native.Vector3_x_get(fresh), len(destroyed))
        gamesim.clear_calls()
        native.GET_MOBILE_PHONE_POSITION(fresh)
        print(gamesim.calls()[0][1][0] == destroyed[-1], len(destroyed))
    """).stdout
    assert out == "0.0 2\nTrue 3\n"
