"""Test control of the simulated game, from Python code running inside it.

The ScriptHookV stand-in keeps the native calls and the result overrides;
this module reaches them through ctypes. It works in tolvane-game (the
library is in the process's global scope) and in a plain interpreter that
loaded libScriptHookV.so through an extension module: the mapped copy is
found once that module is imported; before that, TOLVANE_SCRIPTHOOKV names
the library to load.
"""
import ctypes
import os

__all__ = ["set_result", "clear_result", "clear_all_results", "calls", "clear_calls", "frame", "call_threads",
           "call_frames", "picture"]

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


_game = None


def _game_controls():
    """The controls that tolvane-game itself exports, found in the process's
    global scope."""
    global _game
    if _game is None:
        game = ctypes.CDLL(None)
        try:
            function = game.tvgame_picture
        except AttributeError:
            raise RuntimeError("gamesim: pictures are taken only inside tolvane-game") from None
        function.restype = ctypes.c_uint32
        function.argtypes = [ctypes.c_char_p]
        _game = game
    return _game


def picture(path):
    """Takes a picture of this frame into the PNG file at path (relative to
    the game's folder): what the scripts draw during the whole frame, also
    after this call, so the file is written when the frame ends. Returns the
    frame's number. The game reports a file it cannot write on its standard
    error and ends with status 1."""
    encoded = os.fsencode(path)
    if not encoded or b"\0" in encoded:
        raise ValueError(f"gamesim.picture: not a file path: {path!r}")
    return _game_controls().tvgame_picture(encoded)
