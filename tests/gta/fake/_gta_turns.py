"""A stand-in for the plug-in's _gta_turns: the exception is raised once,
between two instructions, and not again at every line."""
import ctypes
import threading

_set_async_exc = ctypes.pythonapi.PyThreadState_SetAsyncExc
_set_async_exc.argtypes = (ctypes.c_ulong, ctypes.py_object)
_set_async_exc.restype = ctypes.c_int
_clear_async_exc = ctypes.PYFUNCTYPE(ctypes.c_int, ctypes.c_ulong, ctypes.c_void_p)(
    ("PyThreadState_SetAsyncExc", ctypes.pythonapi))
_turns = []


def watch():
    _turns[:] = [threading.get_ident()]


def interrupt(runtime, serial, exception, exempt):
    if runtime.serial != serial or runtime.current is None:
        return False
    return raise_in_thread(_turns[0], exception)


def calm():
    if _turns and threading.get_ident() == _turns[0]:
        _clear_async_exc(_turns[0], None)


def raise_in_thread(ident, exception):
    return _set_async_exc(ident, exception) == 1


def natives_open():
    return True
