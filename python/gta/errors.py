"""The exceptions of the object model: each names what went wrong."""
from __future__ import annotations


class EntityGone(LookupError):
    """An entity (or blip, or camera) that no longer exists in the game was used.

    The game answers zeros for a handle it no longer knows; the object model
    raises this instead, naming the object."""
    __module__ = "gta"

    def __init__(self, thing: object) -> None:
        super().__init__("%r no longer exists" % (thing,))
        self.thing = thing


class ModelNotLoaded(TimeoutError):
    """A model that the game did not load in the time given."""
    __module__ = "gta"

    def __init__(self, model: object, timeout_ms: float) -> None:
        super().__init__("%r did not load within %g ms" % (model, timeout_ms))
        self.model = model
        self.timeout_ms = timeout_ms


class NotOnScriptTurn(RuntimeError):
    """The object model was used outside a script's turn: from a thread that a
    script started. Natives are safe only on the game's script thread; hand
    the work back to a handler or a coroutine instead."""
    __module__ = "gta"
