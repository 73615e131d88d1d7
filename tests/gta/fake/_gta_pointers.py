"""A stand-in for the companion pointer module: one cell per pointer object."""


class SwigPyObject:
    __slots__ = ("kind", "value", "freed")

    def __init__(self, kind, value):
        self.kind, self.value, self.freed = kind, value, False


live = set()


def cell_of(obj, kind, function, position, type_name):
    """What a native with a pointer parameter receives: None, or the cell."""
    while obj is not None and not isinstance(obj, SwigPyObject):
        obj = getattr(obj, "this", None)
    if obj is None:
        return None
    if obj.kind != kind or obj.freed:
        raise TypeError("in method '%s', argument %d of type '%s'" % (function, position, type_name))
    return obj


def _functions(kind, check):
    def new():
        cell = SwigPyObject(kind, 0)
        live.add(id(cell))
        return cell

    def delete(cell):
        cell.freed = True
        live.discard(id(cell))

    def value(cell):
        return cell.value

    def assign(cell, v):
        cell.value = check(v)
    return new, delete, value, assign


def _c_int(v):
    if not isinstance(v, int):
        raise TypeError("in method 'intp_assign', argument 2 of type 'int'")
    if not -2**31 <= v < 2**31:
        raise OverflowError("in method 'intp_assign', argument 2 of type 'int'")
    return v


def _c_float(v):
    if not isinstance(v, (int, float)):
        raise TypeError("in method 'floatp_assign', argument 2 of type 'float'")
    import struct
    return struct.unpack("<f", struct.pack("<f", float(v)))[0]


def _c_ulong(v):
    if not isinstance(v, int):
        raise TypeError("in method 'ulongp_assign', argument 2 of type 'unsigned long'")
    if not 0 <= v < 2**64:
        raise OverflowError("in method 'ulongp_assign', argument 2 of type 'unsigned long'")
    return v


new_intp, delete_intp, intp_value, intp_assign = _functions("int", _c_int)
new_floatp, delete_floatp, floatp_value, floatp_assign = _functions("float", _c_float)
new_ulongp, delete_ulongp, ulongp_value, ulongp_assign = _functions("unsigned long", _c_ulong)

# The array cells are tried only in the simulated game; the package needs
# their names to define IntArrayOut.
INTARRAY_MAX_SIZE = 1024


def _arrays_are_tried_in_the_game(*args):
    raise NotImplementedError("array cells are tried in the simulated game (tests/gta/test_game_natives.py)")


new_intarray = delete_intarray = intarray_size = intarray_getitem = intarray_slice = _arrays_are_tried_in_the_game
