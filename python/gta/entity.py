"""Entities: the peds, vehicles and props of the game, as objects.

An Entity wraps the game's handle and nothing else: two objects with the same
handle are equal and hash alike, and making one costs nothing in the game.
Every property asks the game afresh. Using an entity that the game no longer
has raises EntityGone instead of returning the game's zeros.

Entities made through gta.world belong to the script that made them; they
are marked as no longer needed when it stops, unless it calls keep().
"""
from __future__ import annotations

from . import ownership, turn
from .handle import Handle, flag, integer, number, reads, vector
from .model import Model
from .natives import (ADD_BLIP_FOR_ENTITY, DELETE_ENTITY, DOES_ENTITY_EXIST, FREEZE_ENTITY_POSITION,
                      GET_ENTITY_COORDS, GET_ENTITY_FORWARD_VECTOR, GET_ENTITY_HEADING, GET_ENTITY_HEALTH,
                      GET_ENTITY_MAX_HEALTH, GET_ENTITY_MODEL, GET_ENTITY_ROTATION, GET_ENTITY_TYPE,
                      GET_ENTITY_VELOCITY, IS_ENTITY_DEAD, SET_ENTITY_AS_MISSION_ENTITY,
                      SET_ENTITY_AS_NO_LONGER_NEEDED, SET_ENTITY_COORDS, SET_ENTITY_HEADING,
                      SET_ENTITY_HEALTH, SET_ENTITY_MAX_HEALTH, SET_ENTITY_VELOCITY)
from .pointers import IntOut
from .vector import Vector3

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import Callable

    from .blip import Blip
    from .handle import Getter

_exists = DOES_ENTITY_EXIST
# Rotation order of the game's Euler angles: 2 is yaw, then pitch, then roll.
ROTATION_ORDER = 2
# The handles that this package froze: the game has no native to read it back.
_frozen: set[int] = set()


def entity_reads(native: Callable[..., object], *arguments: object) -> Callable[[Getter], Getter]:
    """handle.reads for entities, whose exists native is DOES_ENTITY_EXIST."""
    return reads(DOES_ENTITY_EXIST, native, *arguments)


class Entity(Handle):
    """Something in the game world: a Ped, a Vehicle or a Prop."""
    __slots__ = ()
    _exists_native = staticmethod(DOES_ENTITY_EXIST)

    @classmethod
    def _family(cls) -> type:
        return Entity

    @classmethod
    def from_handle(cls, handle: int) -> Entity | None:
        """The entity of a handle as a Ped, Vehicle or Prop, by what the game
        says it is; None for a handle of nothing."""
        turn.check()
        if not handle or not _exists(handle):
            return None
        kind = _KINDS.get(GET_ENTITY_TYPE(handle))
        if kind is None:
            return Entity(handle)
        return kind()(handle)

    @property
    @entity_reads(GET_ENTITY_COORDS, False)
    def position(self) -> Vector3:
        """Where the entity is, in world coordinates (metres)."""
        return GET_ENTITY_COORDS(self._live(), False)

    @position.setter
    def position(self, value: Vector3) -> None:
        x, y, z = vector(value, "Entity.position")
        SET_ENTITY_COORDS(self._live(), x, y, z, False, False, False, False)

    @property
    @entity_reads(GET_ENTITY_HEADING)
    def heading(self) -> float:
        """Which way the entity faces, in degrees from 0 to 360: 0 is north,
        90 west."""
        return GET_ENTITY_HEADING(self._live())

    @heading.setter
    def heading(self, value: float) -> None:
        SET_ENTITY_HEADING(self._live(), number(value, "Entity.heading"))

    @property
    @entity_reads(GET_ENTITY_ROTATION, ROTATION_ORDER)
    def rotation(self) -> Vector3:
        """Pitch (x), roll (y) and yaw (z), in degrees."""
        return GET_ENTITY_ROTATION(self._live(), ROTATION_ORDER)

    @property
    @entity_reads(GET_ENTITY_VELOCITY)
    def velocity(self) -> Vector3:
        """Metres per second along each axis."""
        return GET_ENTITY_VELOCITY(self._live())

    @velocity.setter
    def velocity(self, value: Vector3) -> None:
        x, y, z = vector(value, "Entity.velocity")
        SET_ENTITY_VELOCITY(self._live(), x, y, z)

    @property
    @entity_reads(GET_ENTITY_FORWARD_VECTOR)
    def forward(self) -> Vector3:
        """The unit vector in the direction the entity faces."""
        return GET_ENTITY_FORWARD_VECTOR(self._live())

    @property
    @entity_reads(GET_ENTITY_HEALTH)
    def health(self) -> int:
        return GET_ENTITY_HEALTH(self._live())

    @health.setter
    def health(self, value: int) -> None:
        SET_ENTITY_HEALTH(self._live(), integer(value, "Entity.health"))

    @property
    @entity_reads(GET_ENTITY_MAX_HEALTH)
    def max_health(self) -> int:
        return GET_ENTITY_MAX_HEALTH(self._live())

    @max_health.setter
    def max_health(self, value: int) -> None:
        SET_ENTITY_MAX_HEALTH(self._live(), integer(value, "Entity.max_health"))

    @property
    def is_dead(self) -> bool:
        return bool(IS_ENTITY_DEAD(self._live()))

    @property
    def model(self) -> Model:
        return Model(GET_ENTITY_MODEL(self._live()))

    @property
    def frozen(self) -> bool:
        """Whether the entity is held in place. The game cannot be asked:
        this tells what scripts set through this property."""
        self._live()
        return self._handle in _frozen

    @frozen.setter
    def frozen(self, value: bool) -> None:
        FREEZE_ENTITY_POSITION(self._live(), flag(value, "Entity.frozen"))
        if value:
            _frozen.add(self._handle)
        else:
            _frozen.discard(self._handle)

    def distance_to(self, other: Entity | Vector3) -> float:
        """The distance in metres to another entity or to a point."""
        if isinstance(other, Entity):
            other = other.position
        elif not isinstance(other, Vector3):
            raise TypeError("distance_to() takes an Entity or a Vector3, not %s" % type(other).__name__)
        return self.position.distance(other)

    def delete(self) -> None:
        """Removes the entity from the world now. The handle is dead after it."""
        h = self._live()
        SET_ENTITY_AS_MISSION_ENTITY(h, True, True)
        DELETE_ENTITY(IntOut(h))
        _frozen.discard(h)
        ownership.disown("entity", h)

    def mark_as_no_longer_needed(self) -> None:
        """Lets the game remove the entity when it likes, as it does its own.
        The script no longer owns it."""
        h = self._live()
        ownership.disown("entity", h)
        SET_ENTITY_AS_NO_LONGER_NEEDED(IntOut(h))

    def keep(self) -> None:
        """Keeps this entity in the world when the script stops or is reloaded;
        otherwise it is marked as no longer needed then."""
        turn.check()
        ownership.disown("entity", self._handle)

    def _release(self) -> None:
        if _exists(self._handle):
            SET_ENTITY_AS_NO_LONGER_NEEDED(IntOut(self._handle))
        _frozen.discard(self._handle)

    def add_blip(self) -> Blip:
        """A map blip that follows this entity; it belongs to the calling script."""
        from .blip import Blip
        return Blip._made(ADD_BLIP_FOR_ENTITY(self._live()))


class Prop(Entity):
    """An object of the world: a barrier, a cone, a bin..."""
    __slots__ = ()


def _ped():
    from .ped import Ped
    return Ped


def _vehicle():
    from .vehicle import Vehicle
    return Vehicle


# GET_ENTITY_TYPE's answers.
_KINDS = {1: _ped, 2: _vehicle, 3: lambda: Prop}


def adopt(entity: Entity) -> Entity:
    """Registers an entity made in this turn as the script's own."""
    ownership.adopt("entity", entity._handle, entity)
    return entity
