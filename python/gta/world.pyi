# The typed face of gta.world: its settable values are properties of the
# module, which type checkers read from here.
import datetime
from gta.blip import add_blip as add_blip
from gta.camera import Camera as Camera, create_camera as create_camera
from gta.entity import Entity, Prop
from gta.model import Model
from gta.ped import Ped
from gta.vector import Vector3
from gta.vehicle import Vehicle

WEATHERS: tuple[str, ...]
RAY_ALL: int

time_of_day: datetime.time
weather: str
waypoint: Vector3 | None

async def create_vehicle(model: str | int | Model, position: Vector3, heading: float = ...) -> Vehicle: ...
async def create_ped(model: str | int | Model, position: Vector3, heading: float = ...) -> Ped: ...
async def create_prop(model: str | int | Model, position: Vector3, dynamic: bool = ...) -> Prop: ...
def vehicles_near(position: Vector3, radius: float) -> list[Vehicle]: ...
def peds_near(position: Vector3, radius: float) -> list[Ped]: ...
def closest_vehicle(position: Vector3, radius: float) -> Vehicle | None: ...
def ground_z(position: Vector3) -> float | None: ...

class RaycastResult:
    hit: bool
    position: Vector3 | None
    entity: Entity | None
    normal: Vector3 | None
    def __init__(self, hit: bool, position: Vector3 | None, entity: Entity | None,
                 normal: Vector3 | None) -> None: ...

def raycast(start: Vector3, end: Vector3, flags: int = ..., ignore: Entity | None = ...) -> RaycastResult: ...
