"""Several interpreters, one after the other, in one process: the plug-in's
reload. Nothing an interpreter cached may reach the next one, whichever
module published the registry, and the ring stays one ring."""
import json

COMMON = """
import ctypes, json, struct
import gamesim
import runtime_records as r
def coords():
    gamesim.set_result(0x3FEF770D40960D5A, struct.pack("<fIfIfI", 1, 0, 2, 0, 3, 0))
    return native.GET_ENTITY_COORDS(1, True)
def this_key(instance):
    return id(next(key for key in vars(instance) if key == "this"))
def report(**values):
    print("REPORT " + json.dumps(values), flush=True)
"""


def reports(result):
    assert result.returncode == 0, result.stdout + result.stderr
    return [json.loads(line[len("REPORT "):]) for line in result.stdout.splitlines()
            if line.startswith("REPORT ")]


def test_published_registry_is_published_again_with_the_same_table(run_interpreters):
    first, second = reports(run_interpreters(COMMON + """
import _gta_native as native
class V:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(V)
kept = coords()
ours = r.published_registry()
report(registry=ctypes.addressof(ours), slots=[r.address(ours.types[i]) for i in range(16)],
       result=type(kept).__name__)
""", COMMON + """
import _gta_native as native
ours = r.published_registry()
slot = r.slot(ours, 0)
before = coords()
detached = [r.address(slot.classBinding), slot.ownsBinding]
kind = [type(before).__name__, before.own()]
del before
class W:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(W)
after = coords()
report(registry=ctypes.addressof(ours), slots=[r.address(ours.types[i]) for i in range(16)],
       ring=len(r.ring()), detached=detached, before=kind, after=type(after).__name__,
       x=native.Vector3_x_get(after))
"""))
    assert first["result"] == "V"
    assert second["registry"] == first["registry"] and second["slots"] == first["slots"]
    assert second["ring"] == 1
    assert second["detached"] == [0, 0], "the binding of the dead interpreter's class is gone"
    assert second["before"] == ["SwigPyObject", True]
    assert second["after"] == "W" and second["x"] == 1.0


def test_nothing_cached_survives_when_a_peer_published(run_interpreters):
    # peer_plain has no Vector3: its shutdown never touches _gta_native's
    # Vector3 descriptor, and _gta_native's capsule destructor never runs.
    first, second, third = reports(run_interpreters(COMMON + """
import peer_plain
import _gta_native as native
class V:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(V)
kept = coords()
report(published_by_peer=not r.is_gta_native(r.published_registry()), key=this_key(kept),
       ring=len(r.ring()))
""", COMMON + """
import _gta_native as native
before = coords()
kind = type(before).__name__
del before
class W:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(W)
after = coords()
report(before=kind, after=type(after).__name__, key=this_key(after), ring=len(r.ring()),
       published_by_us=r.is_gta_native(r.published_registry()))
""", COMMON + """
import peer_plain
import _gta_native as native
value = peer_plain.plainint()
gamesim.clear_calls()
native.GET_PLAYER_RGB_COLOUR(0, value.cast(), None, None)
report(ring=len(r.ring()), slot=gamesim.calls()[0][1][1] == int(value.this))
"""))
    assert first == {"published_by_peer": True, "key": first["key"], "ring": 2}
    assert second["before"] == "SwigPyObject", "the earlier interpreter's class was forgotten"
    assert second["after"] == "W"
    assert second["key"] != first["key"], "a fresh 'this' for the new interpreter"
    assert second["ring"] == 2 and second["published_by_us"]
    assert third == {"ring": 2, "slot": True}


def test_peer_first_loaded_after_a_reload_joins_the_one_ring(run_interpreters):
    # The first interpreter leaves a ring of two; in the second, a peer loaded
    # for the first time publishes a ring of its own before _gta_native joins:
    # the two rings become one, closed from every member.
    first, second = reports(run_interpreters(COMMON + """
import _gta_native as native
import peer_plain
report(ring=len(r.ring()))
""", COMMON + """
import peer_pointers
import _gta_native as native
members = r.ring()
rings = [len(r.ring(member)) for member in members]
value = peer_pointers.intp()
gamesim.clear_calls()
native.GET_PLAYER_RGB_COLOUR(0, value.cast(), None, None)
report(rings=rings, slot=gamesim.calls()[0][1][1] == int(value.this))
"""))
    assert first == {"ring": 2}
    assert second == {"rings": [3, 3, 3], "slot": True}


def test_peer_published_then_reloaded_both_orders(run_interpreters):
    script = COMMON + """
import ORDER
class V:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(V)
keep = [coords(), peer_pointers.vector_make(1, 2, 3), peer_pointers.Vector3()]
value = peer_pointers.intp()
gamesim.clear_calls()
native.GET_PLAYER_RGB_COLOUR(0, value, None, None)
report(ring=len(r.ring()), slot=gamesim.calls()[0][1][1] == int(value.this),
       sum=peer_pointers.vector_sum(keep[0]), cls=type(keep[0]).__name__)
"""
    peer_first = script.replace("import ORDER", "import peer_pointers\nimport _gta_native as native")
    native_first = script.replace("import ORDER", "import _gta_native as native\nimport peer_pointers")
    for order in ([peer_first, native_first, peer_first], [native_first, peer_first, native_first]):
        result = run_interpreters(*order)
        assert reports(result) == [{"ring": 2, "slot": True, "sum": 6.0, "cls": "V"}] * 3
        assert result.stderr == ""


KEPT_TO_THE_END = COMMON + """
import os
import _gta_native as native

# The class and its destroy function in a namespace of their own, as a
# package's are: what they hold must not hold the vectors of this module.
CLASS = '''
class Released(type):
    def __del__(cls):
        write(1, b"class %s released\\\\n" % cls.__name__.encode())

def destroy(proxy):
    write(1, b"destroyed %d\\\\n" % int(x(proxy)))
    delete(proxy)

class V(metaclass=Released):
    __swig_destroy__ = destroy
'''
namespace = {"write": os.write, "x": native.Vector3_x_get, "delete": native.delete_Vector3}
exec(CLASS, namespace)
V = namespace["V"]
del namespace
native.Vector3_swigregister(V)
def result(x):
    gamesim.set_result(0x3FEF770D40960D5A, struct.pack("<fIfIfI", x, 0, 0, 0, 0, 0))
    return native.GET_ENTITY_COORDS(1, True)

HOME = result(1)                      # a module global
class Holder:
    pass
holder = Holder()
holder.me, holder.kept = holder, result(2)
del holder                            # only a cycle holds it now
def keeper(kept=result(3)):           # a function default
    return kept
print("registered", flush=True)
"""


def test_vectors_alive_at_shutdown_are_destroyed_by_their_class(run_interpreters):
    # The registry's capsule goes before module globals and cycles do; the
    # records must still reach the class's destroy function, and the class
    # itself be released, in every interpreter.
    result = run_interpreters(KEPT_TO_THE_END, KEPT_TO_THE_END)
    assert result.returncode == 0, result.stdout + result.stderr
    lines = result.stdout.splitlines()
    assert "memory leak" not in result.stdout
    per_interpreter = ["registered", "destroyed 1", "destroyed 2", "destroyed 3", "class V released"]
    assert sorted(lines) == sorted(per_interpreter * 2), lines
    first, second = lines[:5], lines[5:]
    for run in (first, second):
        assert run[0] == "registered" and run[-1] == "class V released"
