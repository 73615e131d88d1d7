"""One loaded script: its module, its handlers and its coroutines."""
import functools
import types

from .monitor import Timing

HANDLERS = ("on_start", "on_tick", "on_key", "on_stop")
_CO_COROUTINE = 0x80


def is_coroutine_function(function):
    """Whether calling function gives a coroutine (an async def function, or
    a method or partial of one), as inspect tells, without importing inspect:
    it costs a script's start several milliseconds."""
    while True:
        if isinstance(function, types.MethodType):
            function = function.__func__
        elif isinstance(function, functools.partial):
            function = function.func
        else:
            break
    return isinstance(function, types.FunctionType) and bool(function.__code__.co_flags & _CO_COROUTINE)


class Script:
    __slots__ = ("name", "path", "module", "on_start", "on_tick", "on_key", "on_stop",
                 "tasks", "running", "state", "timing", "turns")

    def __init__(self, name, path):
        self.name = name
        self.path = path
        self.module = None
        self.on_start = self.on_tick = self.on_key = self.on_stop = None
        self.tasks = set()
        self.running = False
        # "loading", "running", "stopped" (by a command), "failed", "not loaded"
        self.state = "loading"
        self.timing = Timing()
        self.turns = (None, None)

    def take_handlers(self):
        """Reads the handlers from the loaded module, once: rebinding them later
        changes nothing. Raises TypeError for a handler that cannot be one."""
        for handler in HANDLERS:
            function = getattr(self.module, handler, None)
            if function is None:
                continue
            if not callable(function):
                raise TypeError("%s of script '%s' is not callable: %r" % (handler, self.name, function))
            if handler == "on_stop" and is_coroutine_function(function):
                raise TypeError("on_stop of script '%s' must be a plain function: no frames run "
                                "after the scripts stop, so it cannot wait" % self.name)
            setattr(self, handler, function)

    def __repr__(self):
        return "<Script %s (%s) %s>" % (self.name, self.path, self.state)
