"""How failures reach tolvane.wrapper.log.

The plug-in logs, with its whole chain, every exception that escapes
gta._tick, gta._key or gta._exit. Script failures are collected while a frame
runs and raised once at its end, as one exception group: each failure is the
script's own exception, its traceback starting in the script and a note naming
the script, and it is raised exactly once.
"""
import os
import sys
import traceback

_PACKAGE_DIR = os.path.dirname(os.path.abspath(__file__))
_IMPORT_FRAMES = ("<frozen importlib._bootstrap>", "<frozen importlib._bootstrap_external>")


class ScriptTimeout(BaseException):
    """Raised inside a script that ran too long in one turn. A BaseException, so
    that a script's `except Exception` does not swallow it."""
    __module__ = "gta"


class ScriptThreadLeft(Exception):
    """A thread started by a script was still running when the scripts stopped."""
    __module__ = "gta"


# While the scripts run, the package's lines go where the scripts' output goes.
sink = None


def set_sink(function):
    global sink
    sink = function


def say(text):
    """One line of the package: in the log, the console and the terminal."""
    if sink is not None:
        sink(text)
        return
    stream = sys.stdout
    if stream is not None:
        print("gta: " + text, file=stream, flush=True)


def last_line(error, what=None):
    """The error's last line, as a traceback ends with it."""
    if isinstance(error, ScriptTimeout):
        return "ran too long in one turn (%s) and was interrupted" % what if what else "ran too long"
    lines = traceback.format_exception_only(type(error), error)
    text = lines[-1].strip() if lines else type(error).__name__
    return "%s: %s" % (what, text) if what else text


def describe(script):
    path = script.path
    try:
        relative = os.path.relpath(path)
    except ValueError:
        relative = path
    if not relative.startswith(os.pardir):
        path = relative
    return "script '%s' (%s)" % (script.name, path)


def _ours(frame):
    filename = frame.f_code.co_filename
    return filename in _IMPORT_FRAMES or os.path.dirname(filename) == _PACKAGE_DIR


def trim(error):
    """Drops the package's and the import system's frames from the start of the
    traceback, so that it starts where the script's code is."""
    tb = error.__traceback__
    while tb is not None and tb.tb_next is not None and _ours(tb.tb_frame):
        tb = tb.tb_next
    if tb is not None and not _ours(tb.tb_frame):
        error.__traceback__ = tb
    elif isinstance(error, SyntaxError):
        error.__traceback__ = None   # the error itself shows the file, line and text
    return error


class Failures:
    """The failures of one frame (or of the start, reported with the first frame)."""

    def __init__(self):
        self._errors = []

    def add(self, error, note):
        trim(error)
        error.add_note(note)
        self._errors.append(error)

    def __bool__(self):
        return bool(self._errors)

    def raise_all(self, consequence):
        """Raises the collected failures as one group and forgets them."""
        if not self._errors:
            return
        errors, self._errors = self._errors, []
        count = len(errors)
        raise BaseExceptionGroup("%d script failure%s; %s" % (count, "" if count == 1 else "s", consequence),
                                 errors)
