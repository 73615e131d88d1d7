"""Vehicles: cars, bikes, boats, aircraft."""
from __future__ import annotations

from .entity import Entity, entity_reads
from .handle import flag, integer
from .natives import (GET_ENTITY_SPEED, GET_PED_IN_VEHICLE_SEAT,
                      GET_VEHICLE_BODY_HEALTH, GET_VEHICLE_COLOURS, GET_VEHICLE_ENGINE_HEALTH,
                      GET_VEHICLE_NUMBER_PLATE_TEXT, IS_VEHICLE_SEAT_FREE, SET_VEHICLE_COLOURS,
                      SET_VEHICLE_ENGINE_ON, SET_VEHICLE_FIXED, SET_VEHICLE_NUMBER_PLATE_TEXT,
                      SET_VEHICLE_ON_GROUND_PROPERLY, _0xAE31E7DF9B5B132E)
from .ped import DRIVER_SEAT, Ped
from .pointers import IntOut

_engine_running = _0xAE31E7DF9B5B132E      # today's GET_IS_VEHICLE_ENGINE_RUNNING
# The game keeps at most 8 characters of a number plate.
PLATE_LENGTH = 8


class Vehicle(Entity):
    """A vehicle of the game world."""
    __slots__ = ()

    @property
    @entity_reads(GET_ENTITY_SPEED)
    def speed(self) -> float:
        """Speed in metres per second."""
        return GET_ENTITY_SPEED(self._live())

    @property
    def driver(self) -> Ped | None:
        """The ped in the driver's seat, or None."""
        return self.ped_in_seat(DRIVER_SEAT)

    def ped_in_seat(self, seat: int) -> Ped | None:
        """The ped in a seat (-1 the driver's, 0, 1, 2... the passengers'), or None."""
        found = GET_PED_IN_VEHICLE_SEAT(self._live(), integer(seat, "seat"))
        return Ped(found) if found else None

    def is_seat_free(self, seat: int) -> bool:
        return bool(IS_VEHICLE_SEAT_FREE(self._live(), integer(seat, "seat")))

    @property
    def engine_running(self) -> bool:
        return bool(_engine_running(self._live()))

    @engine_running.setter
    def engine_running(self, value: bool) -> None:
        SET_VEHICLE_ENGINE_ON(self._live(), flag(value, "Vehicle.engine_running"), True)

    @property
    @entity_reads(GET_VEHICLE_ENGINE_HEALTH)
    def engine_health(self) -> float:
        """1000 is new; below 0 the engine burns."""
        return GET_VEHICLE_ENGINE_HEALTH(self._live())

    @property
    @entity_reads(GET_VEHICLE_BODY_HEALTH)
    def body_health(self) -> float:
        return GET_VEHICLE_BODY_HEALTH(self._live())

    def repair(self) -> None:
        """Mends the body and the engine at once."""
        SET_VEHICLE_FIXED(self._live())

    def place_on_ground(self) -> bool:
        """Sets the vehicle on its wheels on the ground below; whether it could."""
        return bool(SET_VEHICLE_ON_GROUND_PROPERLY(self._live()))

    @property
    def colours(self) -> tuple[int, int]:
        """The primary and secondary colour, as the game's colour indices."""
        primary, secondary = IntOut(), IntOut()
        GET_VEHICLE_COLOURS(self._live(), primary, secondary)
        return primary.value, secondary.value

    @colours.setter
    def colours(self, value: tuple[int, int]) -> None:
        if not isinstance(value, tuple) or len(value) != 2:
            raise TypeError("Vehicle.colours must be a tuple (primary, secondary), not %s"
                            % type(value).__name__)
        primary, secondary = (integer(v, "Vehicle.colours") for v in value)
        SET_VEHICLE_COLOURS(self._live(), primary, secondary)

    @property
    def number_plate(self) -> str:
        return GET_VEHICLE_NUMBER_PLATE_TEXT(self._live()) or ""

    @number_plate.setter
    def number_plate(self, value: str) -> None:
        if not isinstance(value, str):
            raise TypeError("Vehicle.number_plate must be a str, not %s" % type(value).__name__)
        if len(value) > PLATE_LENGTH:
            raise ValueError("a number plate holds at most %d characters, not %d (%r)"
                             % (PLATE_LENGTH, len(value), value))
        SET_VEHICLE_NUMBER_PLATE_TEXT(self._live(), value)
