"""A stand-in for the plug-in's _gta_turns: a Python thread times the turns,
and the exception is raised once, between two instructions, rather than
again at every line, and not inside one long C call's return."""
import ctypes
import threading
import time

_set_async_exc = ctypes.pythonapi.PyThreadState_SetAsyncExc
_set_async_exc.argtypes = (ctypes.c_ulong, ctypes.py_object)
_set_async_exc.restype = ctypes.c_int
_clear_async_exc = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.c_ulong, ctypes.c_void_p)(
    ("PyThreadState_SetAsyncExc", ctypes.pythonapi))

_turn = [0, 0.0]          # number, start
_watching = {}
_slow = [float("inf")]
# False: watch() starts no timer, so that only the runtime's own check of each
# turn's length can stop a turn that ran too long.
timer = True


def begin():
    now = time.monotonic()
    _turn[1] = now
    _turn[0] += 1
    return now


def lap():
    took = time.monotonic() - _turn[1]
    begin()
    return took if took >= _slow[0] else None


def run_turns(runtime, turns, start):
    for index in range(start, len(turns)):
        script, function = turns[index]
        runtime.current = script
        try:
            function()
        except BaseException as error:
            runtime.current = None
            return index, None, error
        took = lap()
        if took is not None:
            runtime.current = None
            return index, took, None
    runtime.current = None
    return None


def watch(runtime, bound, exception, exempt, slow):
    unwatch()
    _slow[0] = min(slow, bound)
    if not timer:
        return
    target = threading.get_ident()
    stop = threading.Event()

    def look():
        reported = 0
        while not stop.wait(min(0.05, bound / 20)):
            turn, start = _turn
            if turn != reported and time.monotonic() - start >= bound and runtime.current is not None:
                reported = turn
                raise_in_thread(target, exception)
    thread = threading.Thread(target=look, name="fake turn timer", daemon=True)
    _watching.update(target=target, stop=stop, thread=thread)
    thread.start()


def unwatch():
    _slow[0] = float("inf")
    if _watching:
        _watching["stop"].set()
        _watching["thread"].join()
        _watching.clear()


def calm():
    if _watching and threading.get_ident() == _watching["target"]:
        _clear_async_exc(_watching["target"], None)


def raise_in_thread(ident, exception):
    return _set_async_exc(ident, exception) == 1


def natives_open():
    return True
