"""Models: what the game makes entities of, by name or hash.

    model = Model("adder")
    await model.load()          # frame by frame; other scripts go on
    ...
    model.release()

A model name that the game does not know raises ValueError at once. A model
that a script loads is its own: it is released when the script stops, if the
script has not released it before.
"""
from __future__ import annotations

from . import ownership, turn
from .errors import ModelNotLoaded
from .natives import (GET_GAME_TIMER, GET_HASH_KEY, HAS_MODEL_LOADED, IS_MODEL_A_VEHICLE,
                      IS_MODEL_IN_CDIMAGE, IS_MODEL_VALID, IS_WEAPON_VALID, REQUEST_MODEL,
                      SET_MODEL_AS_NO_LONGER_NEEDED)
from .turn import state as _turn
from .waiting import wait

_UINT32 = 0xFFFFFFFF
# The catalogue lacks this native of later game versions.
IS_MODEL_A_PED = 0x75816577FEA6DAD5


class Model:
    """A game model by its name (`Model("adder")`) or its 32-bit hash
    (`Model(0xB779A091)`). Models compare equal by hash."""
    __slots__ = ("_hash", "_name")
    _hash: int
    _name: str | None

    def __init__(self, model: str | int | Model) -> None:
        if isinstance(model, Model):
            self._hash, self._name = model._hash, model._name
        elif isinstance(model, str):
            if not _turn.on:
                turn.refuse()
            value = GET_HASH_KEY(model)
            if not IS_MODEL_IN_CDIMAGE(value):
                raise ValueError("unknown model name %r: the game has no model of that name" % model)
            self._hash, self._name = value, model
        elif isinstance(model, int) and not isinstance(model, bool):
            if not -2**31 <= model <= _UINT32:
                raise ValueError("a model hash is a 32-bit value, not %d" % model)
            self._hash, self._name = model & _UINT32, None
        else:
            raise TypeError("Model() takes a model name or hash, not %s" % type(model).__name__)

    @property
    def hash(self) -> int:
        """The model's hash, from 0 to 4294967295."""
        return self._hash

    @property
    def name(self) -> str | None:
        """The name the model was made from, or None for one made from a hash."""
        return self._name

    @property
    def is_valid(self) -> bool:
        """Whether the game has this model."""
        turn.check()
        return bool(IS_MODEL_VALID(self._hash))

    @property
    def is_in_cd_image(self) -> bool:
        """Whether the model is in the game's files."""
        turn.check()
        return bool(IS_MODEL_IN_CDIMAGE(self._hash))

    @property
    def is_vehicle(self) -> bool:
        turn.check()
        return bool(IS_MODEL_A_VEHICLE(self._hash))

    @property
    def is_weapon(self) -> bool:
        turn.check()
        return bool(IS_WEAPON_VALID(self._hash))

    @property
    def is_ped(self) -> bool:
        """Whether this is a model of a person or an animal."""
        from .natives import invoke
        turn.check()
        return invoke(IS_MODEL_A_PED, self._hash, result=bool)

    @property
    def is_loaded(self) -> bool:
        turn.check()
        return bool(HAS_MODEL_LOADED(self._hash))

    async def load(self, timeout_ms: float = 1000) -> Model:
        """Asks the game to load the model and waits for it, frame by frame,
        without holding up the game or other scripts. Returns the model.
        Raises ModelNotLoaded when it is not loaded within timeout_ms of game
        time, ValueError for a model that the game does not have."""
        if isinstance(timeout_ms, bool) or not isinstance(timeout_ms, (int, float)):
            raise TypeError("timeout_ms must be a number of milliseconds, not %s"
                            % type(timeout_ms).__name__)
        turn.check()
        h = self._hash
        if not IS_MODEL_IN_CDIMAGE(h):
            raise ValueError("%r is not a model of the game" % self)
        ownership.adopt("model", h, self)
        deadline = GET_GAME_TIMER() + timeout_ms
        while True:
            REQUEST_MODEL(h)
            if HAS_MODEL_LOADED(h):
                return self
            if GET_GAME_TIMER() >= deadline:
                raise ModelNotLoaded(self, timeout_ms)
            await wait(0)
            turn.check()

    def release(self) -> None:
        """Tells the game that this script no longer needs the model."""
        turn.check()
        ownership.disown("model", self._hash)
        SET_MODEL_AS_NO_LONGER_NEEDED(self._hash)

    _release = release

    def __eq__(self, other: object) -> bool:
        if isinstance(other, Model):
            return self._hash == other._hash
        return NotImplemented

    def __hash__(self) -> int:
        return hash(self._hash)

    def __repr__(self) -> str:
        if self._name is not None:
            return "Model(%r)" % self._name
        return "Model(0x%08X)" % self._hash


def as_model(model: str | int | Model) -> Model:
    return model if isinstance(model, Model) else Model(model)
