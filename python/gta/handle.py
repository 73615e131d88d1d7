"""What every object of the game's handles shares: the handle, whether the
game still has it, equality and hashing by handle, a readable repr; and the
checks of the values that their properties are set to."""
from __future__ import annotations

from _tolvane import NativeReader

from . import turn
from .errors import EntityGone
from .turn import state as _turn
from .vector import Vector3

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import Callable, TypeVar
    Getter = TypeVar("Getter", bound=Callable[..., object])

# A property's value of the right type, or TypeError naming the property.
def integer(value: object, what: str) -> int:
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError("%s must be an int, not %s" % (what, type(value).__name__))
    return value


def number(value: object, what: str) -> float:
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise TypeError("%s must be a number, not %s" % (what, type(value).__name__))
    return value


def vector(value: object, what: str) -> Vector3:
    if not isinstance(value, Vector3):
        raise TypeError("%s must be a Vector3, not %s" % (what, type(value).__name__))
    return value


def flag(value: object, what: str) -> bool:
    if not isinstance(value, bool):
        raise TypeError("%s must be True or False, not %s" % (what, type(value).__name__))
    return value


class Handle:
    """An object of the game known by its handle. Subclasses name the native
    that tells whether the game still has it, and the family whose handles
    share one space (entities, blips, cameras)."""
    __slots__ = ("_handle",)
    _exists_native = staticmethod(lambda handle: 0)

    def __init__(self, handle: int) -> None:
        if isinstance(handle, bool) or not isinstance(handle, int):
            raise TypeError("%s() takes a handle (an int), not %s" % (type(self).__name__, type(handle).__name__))
        self._handle = handle

    @classmethod
    def _family(cls) -> type:
        return cls

    def _live(self) -> int:
        # The handle, once the call is known to be safe and the game to have it.
        h = self._handle
        if not _turn.on:
            turn.refuse()
        if not self._exists_native(h):
            raise EntityGone(self)
        return h

    @property
    def handle(self) -> int:
        """The game's handle."""
        return self._handle

    @property
    def exists(self) -> bool:
        """Whether the game still has it."""
        if not _turn.on:
            turn.refuse()
        return bool(self._exists_native(self._handle))

    def __eq__(self, other: object) -> bool:
        if isinstance(other, Handle) and other._family() is self._family():
            return self._handle == other._handle
        return NotImplemented

    def __hash__(self) -> int:
        return hash((self._family().__name__, self._handle))

    def __repr__(self) -> str:
        return "%s(%d)" % (type(self).__name__, self._handle)


_HANDLE = Handle.__dict__["_handle"]


def reads(exists: Callable[[int], object], native: Callable[..., object],
          *arguments: object) -> Callable[[Getter], Getter]:
    """Decorates a property's getter that returns native(self._live(),
    *arguments): its common case, on the turn and with the object in the
    game, then runs in C. The getter itself still answers the rest, so its
    errors stay the package's own; it must compute the same value."""
    def decorate(getter: Getter) -> Getter:
        reader: Getter = NativeReader(_HANDLE, exists, native, arguments, getter)  # type: ignore[assignment]
        return reader
    return decorate
