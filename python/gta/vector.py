"""The Vector3 class: positions, rotations and directions of the game.

An instance holds a pointer object to a 24-byte native record in `this`. The
binding makes instances for natives' Vector3 results without calling
__init__, setting `this` itself; Vector3(x, y, z) makes an owned record of
its own, so either kind can be passed to natives that take a `Vector3 *`.
"""
import math
import struct

import _gta_native

_new = _gta_native.new_Vector3
_x_get, _x_set = _gta_native.Vector3_x_get, _gta_native.Vector3_x_set
_y_get, _y_set = _gta_native.Vector3_y_get, _gta_native.Vector3_y_set
_z_get, _z_set = _gta_native.Vector3_z_get, _gta_native.Vector3_z_set


def _short(value):
    # The record stores single precision: print the shortest text that reads
    # back as the same single, so 0.1 shows as 0.1 and not 0.10000000149011612.
    if not math.isfinite(value):
        return repr(value)
    single = struct.pack("<f", value)
    for digits in range(6, 10):
        text = "%.*g" % (digits, value)
        if struct.pack("<f", float(text)) == single:
            break
    if "e" not in text and "." not in text:
        text += ".0"
    return text


class Vector3:
    __slots__ = ("this",)
    # The binding calls this when an owning pointer object of a record dies.
    __swig_destroy__ = _gta_native.delete_Vector3

    def __init__(self, x=0.0, y=0.0, z=0.0):
        this = _new()
        _x_set(this, x)
        _y_set(this, y)
        _z_set(this, z)
        self.this = this

    x = property(_x_get, _x_set)
    y = property(_y_get, _y_set)
    z = property(_z_get, _z_set)

    def __iter__(self):
        return iter((_x_get(self), _y_get(self), _z_get(self)))

    def __getitem__(self, index):
        return (_x_get(self), _y_get(self), _z_get(self))[index]

    def __len__(self):
        return 3

    def __repr__(self):
        return "Vector3(%s, %s, %s)" % (_short(_x_get(self)), _short(_y_get(self)), _short(_z_get(self)))

    def __eq__(self, other):
        if not isinstance(other, Vector3):
            return NotImplemented
        return (_x_get(self) == _x_get(other) and _y_get(self) == _y_get(other)
                and _z_get(self) == _z_get(other))

    __hash__ = None   # mutable: a record can change through natives and setters

    def __add__(self, other):
        if not isinstance(other, Vector3):
            return NotImplemented
        return Vector3(_x_get(self) + _x_get(other), _y_get(self) + _y_get(other),
                       _z_get(self) + _z_get(other))

    def __sub__(self, other):
        if not isinstance(other, Vector3):
            return NotImplemented
        return Vector3(_x_get(self) - _x_get(other), _y_get(self) - _y_get(other),
                       _z_get(self) - _z_get(other))

    def __mul__(self, factor):
        if not isinstance(factor, (int, float)):
            return NotImplemented
        return Vector3(_x_get(self) * factor, _y_get(self) * factor, _z_get(self) * factor)

    __rmul__ = __mul__

    def __truediv__(self, divisor):
        if not isinstance(divisor, (int, float)):
            return NotImplemented
        return Vector3(_x_get(self) / divisor, _y_get(self) / divisor, _z_get(self) / divisor)

    def __neg__(self):
        return Vector3(-_x_get(self), -_y_get(self), -_z_get(self))

    def __pos__(self):
        return Vector3(_x_get(self), _y_get(self), _z_get(self))

    def length(self):
        return math.sqrt(_x_get(self) ** 2 + _y_get(self) ** 2 + _z_get(self) ** 2)

    def distance(self, other):
        """The distance between two points."""
        return math.sqrt((_x_get(self) - _x_get(other)) ** 2 + (_y_get(self) - _y_get(other)) ** 2
                         + (_z_get(self) - _z_get(other)) ** 2)

    def normalised(self):
        """The vector of length 1 in the same direction; the zero vector stays zero."""
        length = self.length()
        if length == 0.0:
            return Vector3()
        return Vector3(_x_get(self) / length, _y_get(self) / length, _z_get(self) / length)

    def copy(self):
        return Vector3(_x_get(self), _y_get(self), _z_get(self))


# Every interpreter registers the class again: a registration dies with the
# interpreter that made it.
_gta_native.Vector3_swigregister(Vector3)
