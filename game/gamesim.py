"""Test control of the simulated game, from Python code running inside it.

The ScriptHookV stand-in keeps the native calls and the result overrides;
this module reaches them through ctypes. It works in tolvane-game (the
library is in the process's global scope) and in a plain interpreter that
loaded libScriptHookV.so through an extension module: the mapped copy is
found once that module is imported; before that, TOLVANE_SCRIPTHOOKV names
the library to load.

The world's controls (spawn, move, waypoint, clock, seats, and world() to
read everything back) are tolvane-game's own and work only inside it.
"""
import ctypes
import json
import os

__all__ = ["set_result", "clear_result", "clear_all_results", "calls", "clear_calls", "frame", "call_threads",
           "call_frames", "picture", "world", "entity", "spawn", "remove", "move", "set_velocity", "set_health",
           "put_in_vehicle", "put_player_in_vehicle", "take_out_of_vehicle", "set_waypoint", "clear_waypoint",
           "set_clock", "advance_clock", "set_weather", "not_modelled", "PLAYER_PED"]

PLAYER_PED = 1

MAX_RESULT_BYTES = 24
_THREADS = {0: "other", 1: "script", 2: "keyboard"}
_LIBRARY_NAME = "libScriptHookV.so"


def _has_control(library):
    try:
        library.tvsim_call_count
    except AttributeError:
        return False
    return True


def _loaded_copy():
    """The path of libScriptHookV.so as mapped into this process, if it is."""
    try:
        with open("/proc/self/maps", encoding="utf-8", errors="replace") as maps:
            for line in maps:
                path = line.split(None, 5)[-1].strip()
                if os.path.basename(path) == _LIBRARY_NAME:
                    return path
    except OSError:
        pass
    return None


def _find_library():
    # None is the process's global scope: tolvane-game links the library.
    candidates = [None]
    for path in (os.environ.get("TOLVANE_SCRIPTHOOKV"), _loaded_copy(),
                 os.path.join(os.path.dirname(os.path.abspath(__file__)), _LIBRARY_NAME)):
        if path:
            candidates.append(path)
    for candidate in candidates:
        try:
            library = ctypes.CDLL(candidate)
        except OSError:
            continue
        if _has_control(library):
            return library
    raise ImportError("gamesim: libScriptHookV.so is not loaded in this process "
                      "(set TOLVANE_SCRIPTHOOKV to its path)")


def _bind(library):
    u64, size = ctypes.c_uint64, ctypes.c_size_t
    signatures = {
        "tvsim_set_result": (ctypes.c_int, [u64, ctypes.c_char_p, size]),
        "tvsim_clear_result": (None, [u64]),
        "tvsim_clear_all_results": (None, []),
        "tvsim_call_count": (size, []),
        "tvsim_calls_dropped": (u64, []),
        "tvsim_call_hash": (u64, [size]),
        "tvsim_call_slot_count": (size, [size]),
        "tvsim_call_slots": (size, [size, ctypes.POINTER(u64), size]),
        "tvsim_call_thread": (ctypes.c_int, [size]),
        "tvsim_call_frame": (ctypes.c_uint32, [size]),
        "tvsim_clear_calls": (None, []),
        "tvsim_frame": (ctypes.c_uint32, []),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


_lib = _bind(_find_library())


def _hash(value):
    if not isinstance(value, int) or not 0 <= value < 1 << 64:
        raise ValueError(f"a native hash is an int from 0 to 2**64-1, not {value!r}")
    return value


def set_result(hash, data):
    """From now on the native leaves these bytes (at most 24) in its result
    storage, instead of the world's answer; the rest stays zero."""
    data = bytes(data)
    if len(data) > MAX_RESULT_BYTES:
        raise ValueError(f"a result override holds at most {MAX_RESULT_BYTES} bytes, not {len(data)}")
    if _lib.tvsim_set_result(_hash(hash), data, len(data)) != 0:
        raise ValueError("the result override was refused")


def clear_result(hash):
    _lib.tvsim_clear_result(_hash(hash))


def clear_all_results():
    _lib.tvsim_clear_all_results()


def _count():
    dropped = _lib.tvsim_calls_dropped()
    if dropped:
        raise RuntimeError(f"gamesim: the call log overflowed and lost its {dropped} oldest calls; "
                           "call clear_calls() more often")
    return _lib.tvsim_call_count()


def calls():
    """The native calls since the start or the last clear_calls(), oldest
    first, as (hash, [slot, ...]) tuples."""
    result = []
    buffer = (ctypes.c_uint64 * 32)()
    for index in range(_count()):
        count = _lib.tvsim_call_slots(index, buffer, len(buffer))
        result.append((_lib.tvsim_call_hash(index), list(buffer[:count])))
    return result


def call_threads():
    """For each call of calls(): "script", "keyboard" or "other"."""
    return [_THREADS.get(_lib.tvsim_call_thread(i), "other") for i in range(_count())]


def call_frames():
    """For each call of calls(): the frame it was made in (0 before the first)."""
    return [_lib.tvsim_call_frame(i) for i in range(_count())]


def clear_calls():
    _lib.tvsim_clear_calls()


def frame():
    """The number of the frame being run; the first frame is 1."""
    return _lib.tvsim_frame()


# The game's own controls, exported by tolvane-game: pictures and the world.
_GAME_SIGNATURES = {
    "tvgame_picture": (ctypes.c_uint32, [ctypes.c_char_p]),
    "tvworld_snapshot": (ctypes.c_size_t, [ctypes.c_char_p, ctypes.c_size_t]),
    "tvworld_model_hash": (ctypes.c_uint32, [ctypes.c_char_p]),
    "tvworld_spawn": (ctypes.c_int32, [ctypes.c_char_p, ctypes.c_uint32] + [ctypes.c_float] * 4 + [ctypes.c_int]),
    "tvworld_remove": (ctypes.c_int32, [ctypes.c_int32]),
    "tvworld_move": (ctypes.c_int32, [ctypes.c_int32] + [ctypes.c_float] * 3),
    "tvworld_set_heading": (ctypes.c_int32, [ctypes.c_int32, ctypes.c_float]),
    "tvworld_set_velocity": (ctypes.c_int32, [ctypes.c_int32] + [ctypes.c_float] * 3),
    "tvworld_set_health": (ctypes.c_int32, [ctypes.c_int32, ctypes.c_int32]),
    "tvworld_put_in_vehicle": (ctypes.c_int32, [ctypes.c_int32] * 3),
    "tvworld_take_out_of_vehicle": (ctypes.c_int32, [ctypes.c_int32]),
    "tvworld_set_waypoint": (ctypes.c_int32, [ctypes.c_float] * 2),
    "tvworld_clear_waypoint": (ctypes.c_int32, []),
    "tvworld_set_clock": (ctypes.c_int32, [ctypes.c_int32] * 3),
    "tvworld_advance_clock": (ctypes.c_int32, [ctypes.c_int32]),
    "tvworld_set_weather": (ctypes.c_int32, [ctypes.c_char_p]),
}
_game = None


def _game_controls(what):
    """The controls that tolvane-game itself exports, found in the process's
    global scope; what says what needs them when they are missing."""
    global _game
    if _game is None:
        game = ctypes.CDLL(None)
        try:
            game.tvgame_picture
        except AttributeError:
            raise RuntimeError(f"gamesim: {what} only inside tolvane-game") from None
        for name, (result, arguments) in _GAME_SIGNATURES.items():
            function = getattr(game, name)
            function.restype = result
            function.argtypes = arguments
        _game = game
    return _game


def _world():
    return _game_controls("the world's controls work")


def picture(path):
    """Takes a picture of this frame into the PNG file at path (relative to
    the game's folder): what the scripts draw during the whole frame, also
    after this call, so the file is written when the frame ends. Returns the
    frame's number. The game reports a file it cannot write on its standard
    error and ends with status 1."""
    encoded = os.fsencode(path)
    if not encoded or b"\0" in encoded:
        raise ValueError(f"gamesim.picture: not a file path: {path!r}")
    return _game_controls("pictures are taken").tvgame_picture(encoded)


def _check(status, what):
    messages = {
        -1: "the game has no world yet",
        -2: f"no such entity: {what}",
        -3: f"no such kind of entity: {what!r} (ped, vehicle or prop)",
        -4: f"no such model: {what!r}",
        -5: f"the model is of another kind: {what!r}",
        -6: f"no such vehicle: {what}",
        -7: f"no such seat: {what}",
        -8: f"out of range: {what!r}",
    }
    if status < 0:
        error = RuntimeError if status == -1 else ValueError
        raise error("gamesim: " + messages.get(status, f"failed ({status})"))
    return status


def _model_hash(model):
    if isinstance(model, str):
        return _world().tvworld_model_hash(model.encode())
    if isinstance(model, int) and 0 <= model < 1 << 32:
        return model
    raise ValueError(f"gamesim: a model is a name or a hash from 0 to 2**32-1, not {model!r}")


def world():
    """Everything the world holds, as a dict: frame, clock, weather, waypoint,
    player, entities, models, blips, cameras and the natives not modelled."""
    library = _world()
    size = library.tvworld_snapshot(None, 0)
    while True:
        buffer = ctypes.create_string_buffer(size + 1)
        needed = library.tvworld_snapshot(buffer, len(buffer))
        if needed <= size:
            return json.loads(buffer.value.decode())
        size = needed


def entity(handle):
    """The entity as world() shows it, or None when it does not exist."""
    return next((e for e in world()["entities"] if e["handle"] == handle), None)


def spawn(kind, model, position, heading=0.0, mission=False):
    """Makes a ped, vehicle or prop, as the game's own traffic (not a mission
    entity) unless mission is true; the model need not be loaded. Returns
    its handle."""
    x, y, z = position
    return _check(_world().tvworld_spawn(str(kind).encode(), _model_hash(model), x, y, z, heading, bool(mission)),
                  kind if kind not in ("ped", "vehicle", "prop") else model)


def remove(handle):
    _check(_world().tvworld_remove(handle), handle)


def move(handle, position, heading=None):
    x, y, z = position
    _check(_world().tvworld_move(handle, x, y, z), handle)
    if heading is not None:
        _check(_world().tvworld_set_heading(handle, heading), handle)


def set_velocity(handle, velocity):
    x, y, z = velocity
    _check(_world().tvworld_set_velocity(handle, x, y, z), handle)


def set_health(handle, health):
    _check(_world().tvworld_set_health(handle, health), handle)


def put_in_vehicle(ped, vehicle, seat=-1):
    """Seat -1 is the driver's, -2 the first free one."""
    status = _world().tvworld_put_in_vehicle(ped, vehicle, seat)
    _check(status, {-2: ped, -6: vehicle, -7: seat}.get(status))


def put_player_in_vehicle(vehicle, seat=-1):
    put_in_vehicle(PLAYER_PED, vehicle, seat)


def take_out_of_vehicle(ped):
    _check(_world().tvworld_take_out_of_vehicle(ped), ped)


def set_waypoint(x, y):
    _check(_world().tvworld_set_waypoint(x, y), (x, y))


def clear_waypoint():
    _check(_world().tvworld_clear_waypoint(), None)


def set_clock(hours, minutes, seconds=0):
    _check(_world().tvworld_set_clock(hours, minutes, seconds), (hours, minutes, seconds))


def advance_clock(minutes):
    _check(_world().tvworld_advance_clock(minutes), minutes)


def set_weather(name):
    _check(_world().tvworld_set_weather(str(name).encode()), name)


def not_modelled():
    """The natives answered with zeros because the world does not model
    them: name to number of calls."""
    return {entry["name"]: entry["calls"] for entry in world()["not_modelled"]}
