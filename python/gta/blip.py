"""Map blips: marks on the map and the minimap.

Blips that a script adds are its own: they are removed when it stops, unless
it calls keep()."""
from __future__ import annotations

from . import ownership, turn
from .handle import Handle, integer, vector
from .natives import (_0xBC38B49BCB83BC9B, _0xF9113A30DE5C6670, _ADD_TEXT_COMPONENT_STRING, DOES_BLIP_EXIST,
                      GET_BLIP_COLOUR, GET_BLIP_COORDS, GET_BLIP_SPRITE, REMOVE_BLIP, SET_BLIP_COLOUR,
                      SET_BLIP_COORDS, SET_BLIP_SPRITE)
from .pointers import IntOut
from .vector import Vector3

_begin_name = _0xF9113A30DE5C6670   # today's BEGIN_TEXT_COMMAND_SET_BLIP_NAME
_end_name = _0xBC38B49BCB83BC9B     # today's END_TEXT_COMMAND_SET_BLIP_NAME


class Blip(Handle):
    """A blip by the game's handle; equal by handle."""
    __slots__ = ("_name",)
    _exists_native = staticmethod(DOES_BLIP_EXIST)

    def __init__(self, handle: int) -> None:
        super().__init__(handle)
        self._name: str | None = None

    @classmethod
    def _made(cls, handle: int) -> Blip:
        blip = cls(handle)
        if handle:
            ownership.adopt("blip", handle, blip)
        return blip

    @property
    def position(self) -> Vector3:
        return GET_BLIP_COORDS(self._live())

    @position.setter
    def position(self, value: Vector3) -> None:
        x, y, z = vector(value, "Blip.position")
        SET_BLIP_COORDS(self._live(), x, y, z)

    @property
    def sprite(self) -> int:
        """The icon, by the game's sprite number (1 is the plain circle)."""
        return GET_BLIP_SPRITE(self._live())

    @sprite.setter
    def sprite(self, value: int) -> None:
        SET_BLIP_SPRITE(self._live(), integer(value, "Blip.sprite"))

    @property
    def colour(self) -> int:
        """The game's colour number."""
        return GET_BLIP_COLOUR(self._live())

    @colour.setter
    def colour(self, value: int) -> None:
        SET_BLIP_COLOUR(self._live(), integer(value, "Blip.colour"))

    @property
    def name(self) -> str | None:
        """The name in the map's legend, as set here (the game cannot be asked)."""
        self._live()
        return self._name

    @name.setter
    def name(self, value: str) -> None:
        if not isinstance(value, str):
            raise TypeError("Blip.name must be a str, not %s" % type(value).__name__)
        handle = self._live()
        _begin_name("STRING")
        _ADD_TEXT_COMPONENT_STRING(value)
        _end_name(handle)
        self._name = value

    def remove(self) -> None:
        """Takes the blip off the map; safe to call twice."""
        turn.check()
        ownership.disown("blip", self._handle)
        if DOES_BLIP_EXIST(self._handle):
            REMOVE_BLIP(IntOut(self._handle))

    _release = remove

    def keep(self) -> None:
        """Keeps the blip on the map when the script stops."""
        turn.check()
        ownership.disown("blip", self._handle)


def add_blip(position: Vector3) -> Blip:
    """A blip at a point; it belongs to the calling script."""
    from .natives import ADD_BLIP_FOR_COORD
    x, y, z = vector(position, "position")
    turn.check()
    return Blip._made(ADD_BLIP_FOR_COORD(x, y, z))
