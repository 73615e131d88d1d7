"""Key takers: code that sees each key event before the scripts' on_key, and
may take it, so that no on_key sees it. An open menu is one.

    taker = gta.take_keys(handler)    # handler(event) -> True to take it
    ...
    taker.release()

The newest taker goes first. A taker runs as a turn of the script that made
it: an exception in it is reported like one in a handler, and that script is
stopped. Takers are dropped when their script stops. This module also keeps
which keys are held down, for gta.game.is_key_down.
"""
from __future__ import annotations

from . import ownership, turn

TYPE_CHECKING = False   # as in gta/__init__.py
if TYPE_CHECKING:
    from typing import Callable

    from .keys import KeyEvent

_takers: list[KeyTaker] = []
_down: set[int] = set()


class KeyTaker:
    __slots__ = ("handler", "script", "__weakref__")

    def __init__(self, handler: Callable[[KeyEvent], object], script) -> None:
        self.handler = handler
        self.script = script

    @property
    def active(self) -> bool:
        return self in _takers

    def release(self) -> None:
        """Stops taking keys; safe to call twice."""
        if self in _takers:
            _takers.remove(self)
        ownership.disown("taker", id(self))

    _release = release

    def __repr__(self) -> str:
        name = getattr(self.script, "name", None)
        return "<KeyTaker %r of script %r%s>" % (self.handler, name, "" if self.active else ", released")


def take_keys(handler: Callable[[KeyEvent], object]) -> KeyTaker:
    """Sees every key event before the scripts' on_key; a handler that returns
    True takes the event. Returns the taker, to release() it."""
    if not callable(handler):
        raise TypeError("take_keys() takes a function, not %s" % type(handler).__name__)
    turn.check()
    script = turn.current_script()
    if script is None:
        raise RuntimeError("take_keys() must be called in a script's turn (a handler, a coroutine "
                           "or the script's import)")
    taker = KeyTaker(handler, script)
    _takers.append(taker)
    ownership.adopt("taker", id(taker), taker)
    return taker


def note(event: KeyEvent) -> None:
    """The runtime's key dispatch, for every event: the key's state."""
    if event.down:
        _down.add(int(event.key))
    else:
        _down.discard(int(event.key))


def offer(runtime, event: KeyEvent) -> bool:
    """The runtime's key dispatch: offers the event to the takers, newest
    first; whether one took it."""
    for taker in reversed(_takers):
        if not taker.script.running:
            continue
        taken = False

        def call(handler=taker.handler):
            nonlocal taken
            taken = handler(event) is True
        if runtime._run(taker.script, "key taker", call) and taken:
            return True
    return False


def is_key_down(key: int) -> bool:
    """Whether a key is held down, as the key events delivered so far say."""
    return int(key) in _down


def forget_all() -> None:
    _takers.clear()
    _down.clear()
