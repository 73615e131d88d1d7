# natives.pyi: generated from natives.tsv and native-names.tsv by gen_stub.py.
# Not in git; change the tables or the generator.
"""Signatures of the game's natives, for editors and type checkers."""
from typing import Any, overload

from gta.pointers import FloatOut, HashOut, IntArrayOut, IntOut
from gta.vector import Vector3


class NativePointer:
    """An address that the game owns, returned by the few natives that return
    one; pass it on to natives that take an `Any *`."""
    def __int__(self) -> int: ...


InvokeArgument = int | float | str | Vector3 | IntOut | FloatOut | HashOut | IntArrayOut | NativePointer | None


@overload
def invoke(hash: int, /, *args: InvokeArgument) -> int: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: None) -> None: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[bool]) -> bool: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[int]) -> int: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[float]) -> float: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[str]) -> str | None: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: type[Vector3]) -> Vector3: ...
@overload
def invoke(hash: int, /, *args: InvokeArgument, result: str) -> Any:
    """Calls the native with this hash, which the catalogue may lack.

    Arguments convert by their Python type; the result by `result`: None,
    int, bool, float, str, Vector3, or a native type name ("Hash", "Any *").
    """


def GET_PLAYER_PED(player: int, /) -> int:
    """GET_PLAYER_PED(Player player) -> Ped

    PLAYER.GET_PLAYER_PED; hash 0x43A66C31C68491C0"""

def IS_ENTITY_TOUCHING_ENTITY(entity: int, targetEntity: int, /) -> int:
    """IS_ENTITY_TOUCHING_ENTITY(Entity entity, Entity targetEntity) -> BOOL

    ENTITY.IS_ENTITY_TOUCHING_ENTITY; hash 0x17FFC1B2BA35A494"""

def GET_GROUND_Z_FOR_3D_COORD(x: float, y: float, z: float, groundZ: FloatOut | None, /) -> int:
    """GET_GROUND_Z_FOR_3D_COORD(float x, float y, float z, float * groundZ) -> BOOL

    MISC.GET_GROUND_Z_FOR_3D_COORD; hash 0xC906A7DAB05C8D2B

    Today: GET_GROUND_Z_FOR_3D_COORD(float x, float y, float z, float* groundZ, BOOL ignoreWater, BOOL p5) -> BOOL.

    Calls take the catalogue's parameters above (4), not today's (6)."""

def GET_MODEL_DIMENSIONS(modelHash: int, minimum: Vector3 | None, maximum: Vector3 | None, /) -> None:
    """GET_MODEL_DIMENSIONS(Hash modelHash, Vector3 * minimum, Vector3 * maximum) -> void

    STREAMING.GET_MODEL_DIMENSIONS; hash 0x03E8D3D5F549087A"""

def GET_PLAYER_NAME(player: int, /) -> str | None:
    """GET_PLAYER_NAME(Player player) -> char *

    PLAYER.GET_PLAYER_NAME; hash 0x6D0DE6A7B5DA71F8"""

def GET_ENTITY_COORDS(entity: int, p1: int, /) -> Vector3:
    """GET_ENTITY_COORDS(Entity entity, BOOL p1) -> Vector3

    hash 0x3FEF770D40960D5A"""

def PRELOAD_FIND(p0: HashOut | NativePointer | None, p1: HashOut | None, /) -> NativePointer | None:
    """PRELOAD_FIND(Any * p0, Hash * p1) -> Any *

    STREAMING.GET_ENTITY_COORDS; hash 0x8D7D8E1F3A3D4B58

    Today's name is GET_ENTITY_COORDS, which at the top level stays the catalogue name of another native: use STREAMING.GET_ENTITY_COORDS."""

def GET_GAME_TIMER() -> int:
    """GET_GAME_TIMER() -> int

    MISC.GET_GAME_TIMER; hash 0x9CD27B0045628463"""

def SET_THING(p0: int, ped: IntOut | None, text: str | None, /) -> None:
    """SET_THING(Any p0, Ped * ped, char * text) -> void

    MISC.SET_THING; hash 0x0032A6DBA562C518

    Older name: _0x0032A6DBA562C518."""
_0x0032A6DBA562C518 = SET_THING  # older name

def GET_HASH_KEY(string: str | None, /) -> int:
    """GET_HASH_KEY(char * string) -> Hash

    MISC.GET_HASH_KEY; hash 0xD24D37CC275948CC"""

def GET_ENTITY_HEADING(entity: int, /) -> float:
    """GET_ENTITY_HEADING(Entity entity) -> float

    ENTITY.GET_ENTITY_HEADING; hash 0xE83D4F9BA2A38914"""


class ENTITY:
    """The ENTITY natives, under today's names."""
    IS_ENTITY_TOUCHING_ENTITY = IS_ENTITY_TOUCHING_ENTITY
    GET_ENTITY_HEADING = GET_ENTITY_HEADING


class MISC:
    """The MISC natives, under today's names."""
    GET_GROUND_Z_FOR_3D_COORD = GET_GROUND_Z_FOR_3D_COORD
    GET_GAME_TIMER = GET_GAME_TIMER
    SET_THING = SET_THING
    GET_HASH_KEY = GET_HASH_KEY


class PLAYER:
    """The PLAYER natives, under today's names."""
    GET_PLAYER_PED = GET_PLAYER_PED
    GET_PLAYER_NAME = GET_PLAYER_NAME


class STREAMING:
    """The STREAMING natives, under today's names."""
    GET_MODEL_DIMENSIONS = GET_MODEL_DIMENSIONS
    GET_ENTITY_COORDS = PRELOAD_FIND
