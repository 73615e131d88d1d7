# The plug-in's own module beside the natives, for type checkers.
from typing import Any, Callable

def invoke(hash: int, *args: Any, result: Any = ...) -> Any: ...
def log(level: str, message: str) -> None: ...

class Vector3:
    x: float
    y: float
    z: float
    def __init__(self, x: float = 0.0, y: float = 0.0, z: float = 0.0) -> None: ...

class TurnFlag:
    on: bool

turn: TurnFlag

class NativeReader:
    def __init__(self, slot: Any, exists: Callable[[int], object], native: Callable[..., object],
                 arguments: tuple[object, ...], getter: Callable[[Any], object]) -> None: ...
    def __call__(self, object: Any) -> Any: ...
    __wrapped__: Callable[[Any], object]
