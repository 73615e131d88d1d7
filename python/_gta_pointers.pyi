# The companion pointer module made by swig, for type checkers; gta.pointers
# gives its cells their types.
from typing import Any

def __getattr__(name: str) -> Any: ...
