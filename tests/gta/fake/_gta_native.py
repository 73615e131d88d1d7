"""A stand-in for the binding module, for testing the package without the game.

It keeps the binding's contract where the package depends on it: records behind
pointer objects, `this` followed from any object, class registration, instances
made without __init__, the destroy call when an owning pointer object dies, and
the binding's error messages. Natives are recorded and give the answers that
a test fixed for them (zeros otherwise), as gamesim.set_result does in the
simulated game: there is no world here. Tests of what the game answers, its
player's ped and places, run in the simulated game.
"""
import math
import os
import struct

import _gta_pointers

calls = []          # (name, args) of every native called
live_records = set()
registered = None   # the class given to Vector3_swigregister
answers = {}        # native name: what it answers (a tuple for several values)
world = {}          # the game clock, "time", that tests advance


def _single(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


class _Record:
    __slots__ = ("x", "y", "z", "__weakref__")

    def __init__(self):
        self.x = self.y = self.z = 0.0


class SwigPyObject:
    __slots__ = ("record", "owned")

    def __init__(self, record, owned):
        self.record = record
        self.owned = owned

    def own(self, value=None):
        old = self.owned
        if value is not None:
            self.owned = bool(value)
        return old

    def __del__(self):
        if self.owned:
            destroy = getattr(registered, "__swig_destroy__", None)
            if destroy is None:
                print("swig/python detected a memory leak of type 'Vector3 *', no destructor found.")
            else:
                destroy(SwigPyObject(self.record, False))


def _proxy(obj, function):
    while obj is not None and not isinstance(obj, SwigPyObject):
        obj = getattr(obj, "this", None)
        if obj is None:
            break
    if not isinstance(obj, SwigPyObject):
        raise TypeError("in method '%s', argument 1 of type 'Vector3 *'" % function)
    return obj


def _as_float(value, function, position):
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise TypeError("in method '%s', argument %d of type 'float'" % (function, position))
    if isinstance(value, int) and not -2**31 <= value < 2**31:
        raise OverflowError("in method '%s', argument %d of type 'float'" % (function, position))
    if math.isfinite(value) and abs(value) > 3.4028234663852886e38:
        raise OverflowError("in method '%s', argument %d of type 'float'" % (function, position))
    return _single(float(value))


def new_Vector3():
    record = _Record()
    live_records.add(id(record))
    return SwigPyObject(record, True)


def delete_Vector3(obj):
    if obj is None:
        return None
    proxy = _proxy(obj, "delete_Vector3")
    proxy.owned = False
    live_records.discard(id(proxy.record))
    return None


def _field(name):
    def get(obj):
        if obj is None:
            return 0.0
        return getattr(_proxy(obj, "Vector3_%s_get" % name).record, name)

    def set_(obj, value):
        function = "Vector3_%s_set" % name
        proxy = None if obj is None else _proxy(obj, function)
        value = _as_float(value, function, 2)
        if proxy is not None:
            setattr(proxy.record, name, value)
    return get, set_


Vector3_x_get, Vector3_x_set = _field("x")
Vector3_y_get, Vector3_y_set = _field("y")
Vector3_z_get, Vector3_z_set = _field("z")


def Vector3_swigregister(cls):
    global registered
    registered = cls


def _vector_result(x, y, z):
    proxy = new_Vector3()
    proxy.record.x, proxy.record.y, proxy.record.z = _single(x), _single(y), _single(z)
    if registered is None:
        return proxy
    instance = registered.__new__(registered)
    instance.this = proxy
    return instance


def _int(value, function, position, kind):
    if not isinstance(value, int):
        raise TypeError("in method '%s', argument %d of type '%s'" % (function, position, kind))
    if not -2**31 <= value < 2**31:
        raise OverflowError("in method '%s', argument %d of type '%s'" % (function, position, kind))
    return int(value)


def PLAYER_PED_ID():
    calls.append(("PLAYER_PED_ID", ()))
    return answers.get("PLAYER_PED_ID", 0)


def GET_PLAYER_PED(player):
    _int(player, "GET_PLAYER_PED", 1, "Player")
    calls.append(("GET_PLAYER_PED", (player,)))
    return answers.get("GET_PLAYER_PED", 0)


def GET_ENTITY_COORDS(entity, p1):
    _int(entity, "GET_ENTITY_COORDS", 1, "Entity")
    _int(p1, "GET_ENTITY_COORDS", 2, "BOOL")
    calls.append(("GET_ENTITY_COORDS", (entity, p1)))
    return _vector_result(*answers.get("GET_ENTITY_COORDS", (0.0, 0.0, 0.0)))


def GET_GROUND_Z_FOR_3D_COORD(x, y, z, ground_z):
    for position, value in enumerate((x, y, z), 1):
        _as_float(value, "GET_GROUND_Z_FOR_3D_COORD", position)
    cell = _gta_pointers.cell_of(ground_z, "float", "GET_GROUND_Z_FOR_3D_COORD", 4, "float *")
    calls.append(("GET_GROUND_Z_FOR_3D_COORD", (x, y, z)))
    if cell is not None:
        cell.value = _single(answers.get("GET_GROUND_Z_FOR_3D_COORD", 0.0))
    return 1


def GET_HASH_KEY(text):
    if not isinstance(text, str):
        raise TypeError("in method 'GET_HASH_KEY', argument 1 of type 'char *'")
    calls.append(("GET_HASH_KEY", (text,)))
    h = 0
    for c in text.lower().encode():
        h = (h + c) & 0xFFFFFFFF
        h = (h + (h << 10)) & 0xFFFFFFFF
        h ^= h >> 6
    h = (h + (h << 3)) & 0xFFFFFFFF
    h ^= h >> 11
    return (h + (h << 15)) & 0xFFFFFFFF


def GET_PLAYER_RGB_COLOUR(player, r, g, b):
    _int(player, "GET_PLAYER_RGB_COLOUR", 1, "Player")
    cells = [_gta_pointers.cell_of(c, "int", "GET_PLAYER_RGB_COLOUR", i, "int *")
             for i, c in enumerate((r, g, b), 2)]
    calls.append(("GET_PLAYER_RGB_COLOUR", (player,)))
    for cell, value in zip(cells, answers.get("GET_PLAYER_RGB_COLOUR", (0, 0, 0))):
        if cell is not None:
            cell.value = value


def GET_CURRENT_PED_WEAPON(ped, weapon_hash, p2):
    _int(ped, "GET_CURRENT_PED_WEAPON", 1, "Ped")
    # A Hash * is an unsigned long * to the binding, but the game writes 32 bits.
    cell = _gta_pointers.cell_of(weapon_hash, "unsigned long", "GET_CURRENT_PED_WEAPON", 2, "Hash *")
    calls.append(("GET_CURRENT_PED_WEAPON", (ped,)))
    if cell is not None:
        cell.value = (cell.value & ~0xFFFFFFFF) | 0xA2719263
    return 1


def _0x0032A6DBA562C518():
    calls.append(("_0x0032A6DBA562C518", ()))


def GET_GAME_TIMER():
    return world.setdefault("time", 0)


def _recorder(name):
    def native(*args):
        calls.append((name, args))
    native.__name__ = name
    return native


# The drawing natives: recorded, with no answer.
for _name in ("SET_TEXT_FONT", "SET_TEXT_SCALE", "SET_TEXT_COLOUR", "SET_TEXT_CENTRE", "_SET_TEXT_ENTRY",
              "_ADD_TEXT_COMPONENT_STRING", "_DRAW_TEXT", "DRAW_RECT"):
    globals()[_name] = _recorder(_name)
del _name


def _unanswered(name):
    def native(*args):
        calls.append((name, args))
        raise NotImplementedError("the fake binding does not answer %s: test it in the simulated game" % name)
    native.__name__ = name
    return native


# Every other native of the catalogue exists, so that every module of the
# package imports; calling one is a test's mistake.
_CATALOGUE = os.environ.get("TOLVANE_CATALOGUE") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "binding", "natives", "natives.tsv")
with open(_CATALOGUE, encoding="utf-8") as _rows:
    for _row in _rows.read().splitlines()[1:]:
        _name = _row.split("\t")[1]
        if _name not in globals():
            globals()[_name] = _unanswered(_name)
del _rows, _row, _name
