"""The Vector3 class: positions, rotations and directions of the game.

An instance is a pointer object of a 24-byte native record itself: its C base,
_tolvane.Vector3, reads and writes x, y and z straight in the record. The
binding makes instances for natives' Vector3 results directly; Vector3(x, y,
z) makes an owned record of its own. Either kind can be passed to natives that
take a `Vector3 *`, and to other binding modules, which find the record
through `this`.
"""
import math

import _gta_native

TYPE_CHECKING = False   # as in gta/__init__.py: typing is not imported at run time
if TYPE_CHECKING:
    class _Record:
        """What the C base gives: the fields, and an owned record per instance."""
        x: float
        y: float
        z: float

        def __init__(self, x: float = 0.0, y: float = 0.0, z: float = 0.0) -> None: ...
else:
    from _tolvane import Vector3 as _Record


def _short(value):
    # The record stores single precision: print the shortest text that reads
    # back as the same single, so 0.1 shows as 0.1 and not 0.10000000149011612.
    import struct       # for the reprs alone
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


class Vector3(_Record):
    __slots__ = ()
    # The binding calls this when an owning pointer object of a record dies.
    __swig_destroy__ = _gta_native.delete_Vector3

    def __iter__(self):
        return iter((self.x, self.y, self.z))

    def __getitem__(self, index):
        return (self.x, self.y, self.z)[index]

    def __len__(self):
        return 3

    def __repr__(self):
        return "Vector3(%s, %s, %s)" % (_short(self.x), _short(self.y), _short(self.z))

    def __eq__(self, other):
        if not isinstance(other, Vector3):
            return NotImplemented
        return self.x == other.x and self.y == other.y and self.z == other.z

    def __ne__(self, other):
        equal = self.__eq__(other)
        return equal if equal is NotImplemented else not equal

    __hash__ = None   # mutable: a record can change through natives and setters

    def __add__(self, other):
        if not isinstance(other, Vector3):
            return NotImplemented
        return Vector3(self.x + other.x, self.y + other.y, self.z + other.z)

    def __sub__(self, other):
        if not isinstance(other, Vector3):
            return NotImplemented
        return Vector3(self.x - other.x, self.y - other.y, self.z - other.z)

    def __mul__(self, factor):
        if not isinstance(factor, (int, float)):
            return NotImplemented
        return Vector3(self.x * factor, self.y * factor, self.z * factor)

    __rmul__ = __mul__

    def __truediv__(self, divisor):
        if not isinstance(divisor, (int, float)):
            return NotImplemented
        return Vector3(self.x / divisor, self.y / divisor, self.z / divisor)

    def __neg__(self):
        return Vector3(-self.x, -self.y, -self.z)

    def __pos__(self):
        return Vector3(self.x, self.y, self.z)

    def length(self):
        return math.sqrt(self.x ** 2 + self.y ** 2 + self.z ** 2)

    def distance(self, other):
        """The distance between two points."""
        return math.sqrt((self.x - other.x) ** 2 + (self.y - other.y) ** 2 + (self.z - other.z) ** 2)

    def normalised(self):
        """The vector of length 1 in the same direction; the zero vector stays zero."""
        length = self.length()
        if length == 0.0:
            return Vector3()
        return Vector3(self.x / length, self.y / length, self.z / length)

    def copy(self):
        return Vector3(self.x, self.y, self.z)


# Every interpreter registers the class again: a registration dies with the
# interpreter that made it.
_gta_native.Vector3_swigregister(Vector3)
