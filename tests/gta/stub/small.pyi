# natives.pyi: generated from natives.tsv by gen_stub.py. Not in git; change
# the catalogue or the generator.
"""Signatures of the game's natives, for editors and type checkers."""
from gta.pointers import FloatOut, HashOut, IntOut
from gta.vector import Vector3


class NativePointer:
    """An address that the game owns, returned by the few natives that return
    one; pass it on to natives that take an `Any *`."""
    def __int__(self) -> int: ...


def GET_PLAYER_PED(player: int, /) -> int:
    """GET_PLAYER_PED(Player player) -> Ped; hash 0x43A66C31C68491C0"""

def IS_ENTITY_TOUCHING_ENTITY(from_: int, to: int, /) -> int:
    """IS_ENTITY_TOUCHING_ENTITY(Entity from, Entity to) -> BOOL; hash 0x17FFC1B2BA35A494"""

def GET_GROUND_Z_FOR_3D_COORD(x: float, y: float, z: float, groundZ: FloatOut | None, /) -> int:
    """GET_GROUND_Z_FOR_3D_COORD(float x, float y, float z, float * groundZ) -> BOOL; hash 0xC906A7DAB05C8D2B"""

def GET_MODEL_DIMENSIONS(modelHash: int, minimum: Vector3 | None, maximum: Vector3 | None, /) -> None:
    """GET_MODEL_DIMENSIONS(Hash modelHash, Vector3 * minimum, Vector3 * maximum) -> void; hash 0x03E8D3D5F549087A"""

def GET_PLAYER_NAME(player: int, /) -> str | None:
    """GET_PLAYER_NAME(Player player) -> char *; hash 0x6D0DE6A7B5DA71F8"""

def GET_ENTITY_COORDS(entity: int, p1: int, /) -> Vector3:
    """GET_ENTITY_COORDS(Entity entity, BOOL p1) -> Vector3; hash 0x3FEF770D40960D5A"""

def PRELOAD_FIND(p0: HashOut | NativePointer | None, p1: HashOut | None, /) -> NativePointer | None:
    """PRELOAD_FIND(Any * p0, Hash * p1) -> Any *; hash 0x8D7D8E1F3A3D4B58"""

def GET_GAME_TIMER() -> int:
    """GET_GAME_TIMER() -> int; hash 0x9CD27B0045628463"""

def _0x0032A6DBA562C518(p0: int, p02: IntOut | None, p: str | None, /) -> None:
    """_0x0032A6DBA562C518(Any p0, Ped * p0, char * 1st) -> void; hash 0x0032A6DBA562C518"""

def GET_HASH_KEY(value: str | None, /) -> int:
    """GET_HASH_KEY(char * value) -> Hash; hash 0xD24D37CC275948CC"""

def GET_ENTITY_HEADING(entity: int, /) -> float:
    """GET_ENTITY_HEADING(Entity entity) -> float; hash 0xE83D4F9BA2A38914"""
