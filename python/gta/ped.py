"""Peds: the people (and animals) of the game."""
from __future__ import annotations

from . import turn
from .entity import Entity, entity_reads
from .handle import integer
from .model import Model
from .natives import (GET_PED_ARMOUR, GET_VEHICLE_PED_IS_IN, GIVE_WEAPON_TO_PED, IS_PED_A_PLAYER,
                      IS_PED_IN_ANY_VEHICLE, SET_PED_ARMOUR, SET_PED_INTO_VEHICLE)


TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from .vehicle import Vehicle

# The driver's seat; passengers sit in 0, 1, 2...
DRIVER_SEAT = -1


class Ped(Entity):
    """A person or an animal of the game world."""
    __slots__ = ()

    @property
    def is_player(self) -> bool:
        """Whether a player controls this ped."""
        return bool(IS_PED_A_PLAYER(self._live()))

    @property
    @entity_reads(GET_PED_ARMOUR)
    def armor(self) -> int:
        """Body armour, 0 to 100."""
        return GET_PED_ARMOUR(self._live())

    @armor.setter
    def armor(self, value: int) -> None:
        SET_PED_ARMOUR(self._live(), integer(value, "Ped.armor"))

    @property
    def vehicle(self) -> Vehicle | None:
        """The vehicle the ped sits in, or None."""
        h = self._live()
        if not IS_PED_IN_ANY_VEHICLE(h, False):
            return None
        found = GET_VEHICLE_PED_IS_IN(h, False)
        if not found:
            return None
        from .vehicle import Vehicle
        return Vehicle(found)

    def is_in_vehicle(self) -> bool:
        return bool(IS_PED_IN_ANY_VEHICLE(self._live(), False))

    def set_into_vehicle(self, vehicle: Vehicle, seat: int = DRIVER_SEAT) -> None:
        """Puts the ped into a seat of a vehicle at once: -1 is the driver's."""
        from .vehicle import Vehicle
        if not isinstance(vehicle, Vehicle):
            raise TypeError("set_into_vehicle() takes a Vehicle, not %s" % type(vehicle).__name__)
        h = self._live()
        SET_PED_INTO_VEHICLE(h, vehicle._live(), integer(seat, "seat"))

    def give_weapon(self, weapon: str | int | Model, ammo: int = 100, equip: bool = True) -> None:
        """Gives the ped a weapon by name ("weapon_pistol") or hash, with ammo."""
        turn.check()
        if isinstance(weapon, str):
            from .natives import GET_HASH_KEY, IS_WEAPON_VALID
            value = GET_HASH_KEY(weapon)
            if not IS_WEAPON_VALID(value):
                raise ValueError("unknown weapon name %r" % weapon)
        elif isinstance(weapon, Model):
            value = weapon.hash
        elif isinstance(weapon, int) and not isinstance(weapon, bool):
            value = weapon & 0xFFFFFFFF
        else:
            raise TypeError("give_weapon() takes a weapon name or hash, not %s" % type(weapon).__name__)
        # The last two are isHidden and bForceInHand, as the game reads them.
        GIVE_WEAPON_TO_PED(self._live(), value, integer(ammo, "ammo"), False, bool(equip))
