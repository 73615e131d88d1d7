# The plug-in's binding module, for type checkers: gta.natives and its
# generated natives.pyi give the natives their types.
from typing import Any

def __getattr__(name: str) -> Any: ...
