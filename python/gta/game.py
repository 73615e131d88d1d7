"""The game itself: the player, the game's clock and frames, the keyboard.

    from gta import game
    game.player.wanted_level = 0
    if game.is_key_down(Keys.SHIFT): ...
"""
from __future__ import annotations

from . import turn
from ._guard import GuardedModule, guard
from .keytaking import is_key_down
from .natives import GET_FRAME_COUNT, GET_GAME_TIMER, PLAYER_ID
from .player import Player

__all__ = ["player", "time_ms", "frame", "is_key_down", "Player"]


class _Game(GuardedModule):
    @property
    def player(self) -> Player:
        """The player at the keyboard."""
        turn.check()
        return Player(PLAYER_ID())

    @property
    def time_ms(self) -> int:
        """Game time in milliseconds: it stops while the game is paused."""
        turn.check()
        return GET_GAME_TIMER()

    @property
    def frame(self) -> int:
        """The number of frames the game has drawn."""
        turn.check()
        return GET_FRAME_COUNT()


guard(__name__, _Game)
