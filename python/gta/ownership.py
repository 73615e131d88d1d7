"""What each script has made in the game, so that it can be given back when
the script stops.

Entities, blips, cameras, loaded models, menus and key takers that a script
creates are registered here under the script whose turn made them. When the
script stops (reload, stop, failure, or a stop of this one script) the
runtime calls release(script): its entities are marked as no longer needed
(the game then removes them when it likes, as it does its own), its blips are
removed, its cameras destroyed, its models released, its menus closed and its
key takers dropped. `entity.keep()` takes an entity out of this, on purpose.
"""
from __future__ import annotations

from . import turn

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import Protocol

    class Owned(Protocol):
        def _release(self) -> None: ...


# Release order: what shows on screen and takes keys first, entities after
# the blips and cameras that may follow them, models last.
ORDER = ("taker", "menu", "camera", "blip", "entity", "model")

_by_script: dict = {}     # script -> {key: thing}
_owner: dict = {}         # key -> script


def adopt(kind: str, ident: object, thing: Owned) -> None:
    """Registers a thing made in this turn under the script whose turn runs
    (nothing, between turns). A thing registered again keeps its first owner."""
    script = turn.current_script()
    if script is None:
        return
    key = (kind, ident)
    if key in _owner:
        return
    _owner[key] = script
    _by_script.setdefault(script, {})[key] = thing


def disown(kind: str, ident: object) -> None:
    """Forgets a thing: it was deleted, released, or is kept on purpose."""
    script = _owner.pop((kind, ident), None)
    if script is not None:
        things = _by_script.get(script)
        if things is not None:
            things.pop((kind, ident), None)


def owned(script) -> list:
    """What a script owns now, in release order."""
    things = _by_script.get(script, {})
    return [thing for kind in ORDER for (k, _), thing in things.items() if k == kind]


def release(script) -> list[BaseException]:
    """Gives back everything a script owns; returns the exceptions that
    releasing raised (each thing is released whatever the others do).
    Releasing a script twice does nothing the second time."""
    things = _by_script.pop(script, None)
    if not things:
        return []
    errors: list[BaseException] = []
    for kind in ORDER:
        for key, thing in list(things.items()):
            if key[0] != kind:
                continue
            _owner.pop(key, None)
            try:
                thing._release()
            except Exception as error:
                errors.append(error)
    return errors


def forget_all() -> None:
    """The interpreter stops: nothing owned survives it."""
    _by_script.clear()
    _owner.clear()
