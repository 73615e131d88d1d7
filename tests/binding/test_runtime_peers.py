"""_gta_native beside a binding module made by SWIG (peer_pointers.i) in one
interpreter, whichever of the two is imported first: one ring, pointers of
either side accepted by the other, and a clean shutdown."""
import json

import pytest

ORDERS = {
    "native-first": "import _gta_native as native\nimport peer_pointers as peer\n",
    "peer-first": "import peer_pointers as peer\nimport _gta_native as native\n",
}

SHARED = """
import ctypes, json, sys
import gamesim
import runtime_records as r
out = {}
ring = r.ring()
out["ring"] = len(ring)
out["published"] = "native" if r.is_gta_native(r.published_registry()) else "peer"
ours = r.gta_native_registry()

# Vector3 records of either side, read and written by the other
mine = native.new_Vector3()
for setter, value in [(native.Vector3_x_set, 1.5), (native.Vector3_y_set, 2.0), (native.Vector3_z_set, 4.0)]:
    setter(mine, value)
out["peer_reads_ours"] = peer.vector_sum(mine)
theirs = peer.vector_make(1.0, 2.0, 3.0)
out["we_read_theirs"] = [native.Vector3_x_get(theirs), native.Vector3_z_get(theirs)]
shadow = peer.Vector3()
native.Vector3_y_set(shadow, 8.0)
out["shadow"] = [shadow.y, peer.vector_sum(shadow)]

# peer pointers for int * and float * parameters reach the native unchanged
gamesim.clear_calls()
red, green, ground = peer.intp(), peer.intbox(), peer.floatp()
native.GET_PLAYER_RGB_COLOUR(0, red, green, red.cast())
native.GET_GROUND_Z_FOR_3D_COORD(1.0, 2.0, 3.0, ground)
native.GET_HASH_KEY(peer.charp())
calls = gamesim.calls()
out["int_slots"] = calls[0][1][1:] == [int(red.this), int(green.this), int(red.this)]
out["float_slot"] = calls[1][1][3] == int(ground.this)
out["char_slot"] = calls[2][1][0] != 0
# the native's writes land in the peer's objects: same memory
ctypes.c_int.from_address(calls[0][1][1]).value = 200
ctypes.c_float.from_address(calls[1][1][3]).value = 12.5
out["written"] = [red.value(), ground.value()]
try:
    native.GET_PLAYER_RGB_COLOUR(0, ground, None, None)
    out["float_for_int"] = "accepted"
except TypeError as error:
    out["float_for_int"] = str(error)

# classes registered on both sides stay alive through the shutdown
class V:
    __swig_destroy__ = native.delete_Vector3
native.Vector3_swigregister(V)
gamesim.set_result(0x3FEF770D40960D5A, b"\\0" * 24)
keep = [native.GET_ENTITY_COORDS(1, True), theirs, shadow, mine, peer.vector_make(0, 0, 0)]
out["result_class"] = type(keep[0]).__name__
print(json.dumps(out))
"""

EXPECTED = {
    "ring": 2,
    "peer_reads_ours": 7.5,
    "we_read_theirs": [1.0, 3.0],
    "shadow": [8.0, 8.0],
    "int_slots": True,
    "float_slot": True,
    "char_slot": True,
    "written": [200, 12.5],
    "float_for_int": "in method 'GET_PLAYER_RGB_COLOUR', argument 2 of type 'int *'",
    "result_class": "V",
}


@pytest.mark.parametrize("order", ORDERS)
def test_peer_shares_pointers_and_shuts_down_cleanly(run_python, order):
    result = run_python(ORDERS[order] + SHARED)
    assert result.returncode == 0, result.stderr
    assert result.stderr == ""
    lines = result.stdout.splitlines()
    state = json.loads(lines[0])
    assert state.pop("published") == order.split("-")[0]
    assert state == EXPECTED
    assert lines[1:] == [], "nothing after the report, no leak warning for the peer's records"


def test_peer_in_this_interpreter(native, sim, peer, leak_check):
    """The same, in the test interpreter: the peer came after _gta_native."""
    value = peer.intp()
    value.assign(5)

    def case():
        sim.clear_calls()
        native.GET_PLAYER_RGB_COLOUR(0, value, None, None)
        assert sim.calls()[0][1][1] == int(value.this)

    leak_check(case)
    record = peer.vector_make(1.0, 1.0, 1.0)
    leak_check(lambda: native.Vector3_x_get(record))
    assert native.Vector3_x_get(record) == 1.0
