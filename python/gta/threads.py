"""Ends the threads that scripts started, before the interpreter shuts down.

Py_Finalize waits for every non-daemon thread, so one script thread that
never ends would freeze the game at a reload or at exit; and a thread that
outlives its interpreter must not wake up in the next one. Each thread gets a
grace period, then SystemExit raised inside it (which ends a thread quietly).
A thread that still runs (blocked in a long C call) is reported, and is taken
off the list that Py_Finalize waits for.
"""
import sys
import threading
from time import monotonic

from .report import ScriptThreadLeft, say
from .watchdog import raise_in_thread

GRACE_SECONDS = 1.0
AFTER_EXIT_SECONDS = 0.5


def _script_threads(keep):
    here = threading.get_ident()
    return [t for t in threading.enumerate()
            if t.ident not in keep and t.ident != here and t is not threading.main_thread()
            and not isinstance(t, threading._DummyThread) and t.is_alive()]


def _join_all(threads, seconds):
    deadline = monotonic() + seconds
    for thread in threads:
        thread.join(max(0.0, deadline - monotonic()))
    return [t for t in threads if t.is_alive()]


def track_origins(runtime, fiber_ident):
    """Makes every thread remember the script that started it: the script whose
    turn runs on the fiber, or the script of the thread that starts it."""
    if not hasattr(threading.Thread.start, "gta_origin"):
        original = threading.Thread.start

        def tracking_start(thread):
            runtime, fiber_ident = tracking_start.gta_origin
            if threading.get_ident() == fiber_ident:
                thread._gta_script = runtime.current
            else:
                thread._gta_script = getattr(threading.current_thread(), "_gta_script", None)
            return original(thread)
        threading.Thread.start = tracking_start
    threading.Thread.start.gta_origin = (runtime, fiber_ident)


def _origin(thread):
    script = getattr(thread, "_gta_script", None)
    return "script '%s'" % script.name if script is not None else "no script"


def _where(thread):
    frame = sys._current_frames().get(thread.ident)
    if frame is None:
        return ""
    import traceback
    return "".join(traceback.format_stack(frame)).rstrip()


def _release_from_shutdown(thread):
    lock = getattr(thread, "_tstate_lock", None)
    with threading._shutdown_locks_lock:
        threading._shutdown_locks.discard(lock)
    thread._daemonic = True


def stop_threads(keep=()):
    """Ends the script threads; returns one ScriptThreadLeft per thread that
    would not end, with a note of where it was."""
    keep = {t.ident for t in keep}
    threads = _script_threads(keep)
    if not threads:
        return []
    left = _join_all(threads, GRACE_SECONDS)
    for thread in left:
        raise_in_thread(thread.ident, SystemExit)
    forced, left = left, _join_all(left, AFTER_EXIT_SECONDS)
    for thread in forced:
        if thread not in left:
            say("thread %r (started by %s) was still running and has been ended"
                % (thread.name, _origin(thread)))
    reports = []
    for thread in left:
        kind = "daemon" if thread.daemon else "non-daemon"
        error = ScriptThreadLeft("%s thread %r (started by %s) did not end when the scripts stopped"
                                 % (kind, thread.name, _origin(thread)))
        where = _where(thread)
        if where:
            error.add_note("It was here:\n" + where)
        error.add_note("It is left running as a daemon thread, so that the game does not wait "
                       "for it; end script threads in on_stop.")
        _release_from_shutdown(thread)
        reports.append(error)
    return reports
