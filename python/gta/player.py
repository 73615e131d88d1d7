"""The player: the one who plays, and the ped they play."""
from __future__ import annotations

from . import turn
from .handle import flag, integer
from .natives import (GET_PLAYER_INVINCIBLE, GET_PLAYER_NAME, GET_PLAYER_PED, GET_PLAYER_WANTED_LEVEL,
                      IS_PLAYER_CONTROL_ON, SET_PLAYER_CONTROL, SET_PLAYER_INVINCIBLE,
                      SET_PLAYER_WANTED_LEVEL, SET_PLAYER_WANTED_LEVEL_NOW)
from .ped import Ped

MAX_WANTED_LEVEL = 5


class Player:
    """A player of the game by index; gta.game.player is the one at the keyboard."""
    __slots__ = ("_index",)

    def __init__(self, index: int) -> None:
        self._index = integer(index, "Player index")

    @property
    def index(self) -> int:
        return self._index

    @property
    def ped(self) -> Ped:
        """The ped the player plays now (it changes when the player switches
        character)."""
        turn.check()
        return Ped(GET_PLAYER_PED(self._index))

    @property
    def name(self) -> str:
        turn.check()
        return GET_PLAYER_NAME(self._index) or ""

    @property
    def wanted_level(self) -> int:
        """Stars, 0 to 5."""
        turn.check()
        return GET_PLAYER_WANTED_LEVEL(self._index)

    @wanted_level.setter
    def wanted_level(self, value: int) -> None:
        integer(value, "Player.wanted_level")
        if not 0 <= value <= MAX_WANTED_LEVEL:
            raise ValueError("Player.wanted_level is 0 to %d, not %d" % (MAX_WANTED_LEVEL, value))
        turn.check()
        SET_PLAYER_WANTED_LEVEL(self._index, value, False)
        SET_PLAYER_WANTED_LEVEL_NOW(self._index, False)

    @property
    def invincible(self) -> bool:
        turn.check()
        return bool(GET_PLAYER_INVINCIBLE(self._index))

    @invincible.setter
    def invincible(self, value: bool) -> None:
        flag(value, "Player.invincible")
        turn.check()
        SET_PLAYER_INVINCIBLE(self._index, value)

    @property
    def can_control(self) -> bool:
        """Whether the player's input moves their ped."""
        turn.check()
        return bool(IS_PLAYER_CONTROL_ON(self._index))

    @can_control.setter
    def can_control(self, value: bool) -> None:
        flag(value, "Player.can_control")
        turn.check()
        SET_PLAYER_CONTROL(self._index, value, 0)

    def __eq__(self, other: object) -> bool:
        if isinstance(other, Player):
            return self._index == other._index
        return NotImplemented

    def __hash__(self) -> int:
        return hash(("player", self._index))

    def __repr__(self) -> str:
        return "Player(%d)" % self._index
