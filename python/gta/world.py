"""The game world: making entities, finding them, the clock, the weather, the
waypoint, the ground and ray casts.

    from gta import world
    car = await world.create_vehicle("adder", position, heading=90.0)
    world.weather = "RAIN"
    world.time_of_day = datetime.time(22, 30)
"""
from __future__ import annotations

from . import turn
from ._guard import GuardedModule, guard
from .blip import add_blip
from .camera import Camera, create_camera
from .entity import Entity, Prop, adopt
from .handle import number, vector
from .model import Model, as_model
from .natives import (_CAST_RAY_POINT_TO_POINT, _GET_PREV_WEATHER_TYPE, _GET_RAYCAST_RESULT, CREATE_OBJECT,
                      CREATE_PED, CREATE_VEHICLE, GET_BLIP_INFO_ID_COORD, GET_CLOCK_HOURS, GET_CLOCK_MINUTES,
                      GET_CLOCK_SECONDS, GET_CLOSEST_VEHICLE, GET_FIRST_BLIP_INFO_ID,
                      GET_GROUND_Z_FOR_3D_COORD, GET_PED_NEARBY_PEDS, GET_PED_NEARBY_VEHICLES,
                      IS_WAYPOINT_ACTIVE, PLAYER_PED_ID, SET_CLOCK_TIME, SET_WEATHER_TYPE_NOW_PERSIST)
from .ped import Ped
from .pointers import FloatOut, IntOut
from .vector import Vector3
from .vehicle import Vehicle

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    import datetime

__all__ = ["create_vehicle", "create_ped", "create_prop", "vehicles_near", "peds_near", "closest_vehicle",
           "time_of_day", "weather", "waypoint", "ground_z", "raycast", "RaycastResult", "add_blip",
           "create_camera", "Camera", "WEATHERS", "RAY_ALL"]

# The game's weather types, by the names SET_WEATHER_TYPE_NOW_PERSIST takes.
WEATHERS = ("EXTRASUNNY", "CLEAR", "CLOUDS", "SMOG", "FOGGY", "OVERCAST", "RAIN", "THUNDER", "CLEARING",
            "NEUTRAL", "SNOW", "BLIZZARD", "SNOWLIGHT", "XMAS", "HALLOWEEN")
# The waypoint's sprite among the map's blips.
WAYPOINT_SPRITE = 8
# Ray cast flags: terrain 1, vehicles 2, peds 4 and 8, props 16; all of them.
RAY_ALL = -1
RAY_READY = 2
# The shape test's options: ignore glass, see-through and no-collision surfaces.
RAY_OPTIONS = 7
# The game answers nearby queries with at most this many entities.
NEARBY_LIMIT = 64
# A ped of no particular kind ("civilian male").
PED_TYPE = 4
# GET_CLOSEST_VEHICLE's search flags for cars, bikes and the rest on the road.
CLOSEST_VEHICLE_FLAGS = 70


def _joaat(text: str) -> int:
    # The game's hash of a name, as GET_HASH_KEY computes it.
    h = 0
    for byte in text.lower().encode():
        h = (h + byte) & 0xFFFFFFFF
        h = (h + (h << 10)) & 0xFFFFFFFF
        h ^= h >> 6
    h = (h + (h << 3)) & 0xFFFFFFFF
    h ^= h >> 11
    return (h + (h << 15)) & 0xFFFFFFFF


_WEATHER_BY_HASH = {_joaat(name): name for name in WEATHERS}


async def _create(kind: str, model: str | int | Model, position: Vector3, heading: float, make):
    x, y, z = vector(position, "position")
    heading = number(heading, "heading")
    wanted = as_model(model)
    if (kind == "vehicle") != wanted.is_vehicle:
        raise ValueError("%r is %s" % (wanted, "not a vehicle model" if kind == "vehicle"
                                       else "a vehicle model, not a %s model" % kind))
    await wanted.load()
    try:
        turn.check()
        handle = make(wanted.hash, x, y, z, heading)
    finally:
        wanted.release()
    if not handle:
        raise RuntimeError("the game did not create a %s of %r at %s" % (kind, wanted, position))
    return handle


async def create_vehicle(model: str | int | Model, position: Vector3, heading: float = 0.0) -> Vehicle:
    """A new vehicle: loads the model, creates it and releases the model.
    The vehicle belongs to the calling script."""
    handle = await _create("vehicle", model, position, heading,
                           lambda m, x, y, z, h: CREATE_VEHICLE(m, x, y, z, h, False, True))
    return adopt(Vehicle(handle))


async def create_ped(model: str | int | Model, position: Vector3, heading: float = 0.0) -> Ped:
    """A new ped, as create_vehicle."""
    handle = await _create("ped", model, position, heading,
                           lambda m, x, y, z, h: CREATE_PED(PED_TYPE, m, x, y, z, h, False, True))
    return adopt(Ped(handle))


async def create_prop(model: str | int | Model, position: Vector3, dynamic: bool = True) -> Prop:
    """A new prop, as create_vehicle; a dynamic prop moves when it is hit."""
    handle = await _create("prop", model, position, 0.0,
                           lambda m, x, y, z, h: CREATE_OBJECT(m, x, y, z, False, True, bool(dynamic)))
    return adopt(Prop(handle))


def _near(native, kind, position: Vector3, radius: float, *extra) -> list:
    from .pointers import IntArrayOut
    vector(position, "position")
    radius = number(radius, "radius")
    turn.check()
    cells = IntArrayOut(NEARBY_LIMIT)
    count = native(PLAYER_PED_ID(), cells, *extra)
    found = []
    for handle in cells[:max(0, min(count, NEARBY_LIMIT))]:
        if not handle:
            continue
        entity = kind(handle)
        if entity.exists and entity.position.distance(position) <= radius:
            found.append(entity)
    found.sort(key=lambda e: e.position.distance(position))
    return found


def vehicles_near(position: Vector3, radius: float) -> list[Vehicle]:
    """The vehicles within radius metres of a point, nearest first. The game
    lists the vehicles around the player: farther ones are not found."""
    return _near(GET_PED_NEARBY_VEHICLES, Vehicle, position, radius)


def peds_near(position: Vector3, radius: float) -> list[Ped]:
    """The peds within radius metres of a point, nearest first, not counting
    the player's; as vehicles_near, only those around the player are found."""
    return _near(GET_PED_NEARBY_PEDS, Ped, position, radius, -1)


def closest_vehicle(position: Vector3, radius: float) -> Vehicle | None:
    """The vehicle nearest to a point within radius metres, or None."""
    x, y, z = vector(position, "position")
    radius = number(radius, "radius")
    turn.check()
    handle = GET_CLOSEST_VEHICLE(x, y, z, radius, 0, CLOSEST_VEHICLE_FLAGS)
    return Vehicle(handle) if handle else None


def ground_z(position: Vector3) -> float | None:
    """The height of the ground below a point, or None where there is none
    (or it lies above the point)."""
    x, y, z = vector(position, "position")
    turn.check()
    found = FloatOut()
    if not GET_GROUND_Z_FOR_3D_COORD(x, y, z, found):
        return None
    return found.value


class RaycastResult:
    """What a ray met: whether it hit, where, the entity (or None) and the
    surface's normal there."""
    __slots__ = ("hit", "position", "entity", "normal")

    def __init__(self, hit: bool, position: Vector3 | None, entity: Entity | None, normal: Vector3 | None) -> None:
        self.hit, self.position, self.entity, self.normal = hit, position, entity, normal

    def __repr__(self) -> str:
        return "RaycastResult(hit=%r, position=%r, entity=%r, normal=%r)" % (self.hit, self.position, self.entity,
                                                                            self.normal)


def raycast(start: Vector3, end: Vector3, flags: int = RAY_ALL, ignore: Entity | None = None) -> RaycastResult:
    """Casts a ray from start to end against the world (flags: 1 terrain,
    2 vehicles, 4 and 8 peds, 16 props; -1 all), ignoring one entity."""
    x1, y1, z1 = vector(start, "start")
    x2, y2, z2 = vector(end, "end")
    if ignore is not None and not isinstance(ignore, Entity):
        raise TypeError("ignore must be an Entity or None, not %s" % type(ignore).__name__)
    turn.check()
    ray = _CAST_RAY_POINT_TO_POINT(x1, y1, z1, x2, y2, z2, flags, ignore.handle if ignore else 0, RAY_OPTIONS)
    hit, where, normal, entity = IntOut(), Vector3(), Vector3(), IntOut()
    if _GET_RAYCAST_RESULT(ray, hit, where, normal, entity) != RAY_READY or not hit.value:
        return RaycastResult(False, None, None, None)
    return RaycastResult(True, where, Entity.from_handle(entity.value), normal)


class _World(GuardedModule):
    @property
    def time_of_day(self) -> datetime.time:
        """The game's clock; set it with a datetime.time."""
        import datetime
        turn.check()
        return datetime.time(GET_CLOCK_HOURS() % 24, GET_CLOCK_MINUTES() % 60, GET_CLOCK_SECONDS() % 60)

    @time_of_day.setter
    def time_of_day(self, value: datetime.time) -> None:
        import datetime
        if not isinstance(value, datetime.time):
            raise TypeError("world.time_of_day must be a datetime.time, not %s" % type(value).__name__)
        turn.check()
        SET_CLOCK_TIME(value.hour, value.minute, value.second)

    @property
    def weather(self) -> str:
        """The weather by name (one of WEATHERS); "" when the game names none."""
        turn.check()
        return _WEATHER_BY_HASH.get(_GET_PREV_WEATHER_TYPE(), "")

    @weather.setter
    def weather(self, value: str) -> None:
        if not isinstance(value, str):
            raise TypeError("world.weather must be a str, not %s" % type(value).__name__)
        name = value.upper()
        if name not in WEATHERS:
            raise ValueError("unknown weather %r; the game knows %s" % (value, ", ".join(WEATHERS)))
        turn.check()
        SET_WEATHER_TYPE_NOW_PERSIST(name)

    @property
    def waypoint(self) -> Vector3 | None:
        """Where the player's waypoint is, or None. Its z is 0, as the game
        gives it: ground_z(Vector3(x, y, 1000.0)) finds the ground there."""
        turn.check()
        if not IS_WAYPOINT_ACTIVE():
            return None
        blip = GET_FIRST_BLIP_INFO_ID(WAYPOINT_SPRITE)
        if not blip:
            return None
        return GET_BLIP_INFO_ID_COORD(blip)


guard(__name__, _World)
