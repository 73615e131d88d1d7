"""Cooperative waiting: coroutines that the frame loop resumes.

`await wait(ms)` suspends only the coroutine that awaits; the frame loop
resumes it at the first frame whose game time is at least ms milliseconds
after that of the frame in which it waited, and never in the same frame
(`wait(0)`: the next frame).
There are no threads and no fibers here: a coroutine runs only while the
frame loop steps it, on the script fiber.
"""
import heapq
import math
import sys

FOREIGN_AWAIT = ("a script's coroutine can await only gta.wait() and other coroutines of its own; "
                 "asyncio's awaitables need an asyncio event loop, which does not run here: "
                 "use await gta.wait(ms)")


class Wait:
    __slots__ = ("ms",)

    def __init__(self, ms):
        self.ms = ms

    def __await__(self):
        yield self

    def __repr__(self):
        return "wait(%r)" % (self.ms,)


def wait(ms=0):
    """Awaitable: `await wait(500)` resumes this coroutine half a second of game
    time later."""
    if isinstance(ms, bool) or not isinstance(ms, (int, float)):
        raise TypeError("wait() takes a number of milliseconds, not %s" % type(ms).__name__)
    if not ms >= 0 or math.isinf(ms):
        raise ValueError("wait() takes a finite number of milliseconds of 0 or more, not %r" % (ms,))
    return Wait(ms)


class _NoEventLoop:
    """asyncio's running loop while the frame loop steps a coroutine: every
    asyncio awaitable that asks for its loop gets this TypeError, instead of
    "no running event loop" or an AttributeError of None."""
    __slots__ = ()

    def __getattr__(self, name):
        raise TypeError(FOREIGN_AWAIT)

    def __repr__(self):
        return "<no event loop: use gta.wait>"


_NO_LOOP = _NoEventLoop()


def without_event_loop():
    """Puts _NO_LOOP in place of asyncio's running loop for the calling thread,
    when a script has imported asyncio; returns what undoes it, or None."""
    asyncio = sys.modules.get("asyncio")
    events = getattr(asyncio, "events", None)
    if events is None or events._get_running_loop() is not None:
        return None
    events._set_running_loop(_NO_LOOP)
    return events._set_running_loop


class Task:
    """A coroutine run by the frame loop on behalf of one script."""
    __slots__ = ("coro", "script", "name", "done", "running")

    def __init__(self, coro, script):
        self.coro = coro
        self.script = script
        self.name = getattr(coro, "__qualname__", None) or repr(coro)
        self.done = False
        self.running = False

    def cancel(self):
        """Stops the coroutine at its current wait; its finally blocks run now,
        or, when it cancels itself, as soon as it next waits."""
        if self.done:
            return
        self.done = True
        self.script.tasks.discard(self)
        if not self.running:
            self.coro.close()

    def __repr__(self):
        state = "done" if self.done else "running" if self.running else "waiting"
        return "<Task %s of script %r, %s>" % (self.name, self.script.name, state)


class Scheduler:
    """When each waiting task is due. The frame loop asks for the due tasks once
    per frame; everything else happens only when a task waits."""

    def __init__(self):
        self._next_frame = []
        self._sleeping = []   # heap of (due, order, task)
        self._order = 0

    def add(self, task):
        self._next_frame.append(task)

    def sleep(self, task, due):
        self._order += 1
        heapq.heappush(self._sleeping, (due, self._order, task))

    def due(self, now):
        """The tasks to step in the frame that began at `now`, in the order
        they became due; tasks scheduled while these run wait for a later frame."""
        batch = self._next_frame
        sleeping = self._sleeping
        if not batch and (not sleeping or sleeping[0][0] > now):
            return ()           # most frames: nothing is due, and nothing is made
        self._next_frame = []
        while sleeping and sleeping[0][0] <= now:
            batch.append(heapq.heappop(sleeping)[2])
        return batch

    def drop(self, script):
        """Forgets the tasks of a script that has stopped."""
        self._next_frame = [t for t in self._next_frame if t.script is not script]
        self._sleeping = [e for e in self._sleeping if e[2].script is not script]
        heapq.heapify(self._sleeping)
