"""How failures reach tolvane.wrapper.log.

The plug-in logs, with its whole chain, every exception that escapes
gta._tick, gta._key or gta._exit. Script failures are collected while a frame
runs and raised once at its end, as one exception group: each failure is the
script's own exception, its traceback starting in the script and a note naming
the script, and it is raised exactly once. However many scripts fail at once,
each failure is in the log; a script that fails the same way frame after frame
is counted instead of logged each time.
"""
import os
import sys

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
        ending = "stopped" if error.args else "interrupted"
        return "ran too long in one turn (%s) and was %s" % (what, ending) if what else "ran too long"
    # Not format_exception_only: that ends with the notes, not the error.
    message = str(error)
    text = "%s: %s" % (type(error).__name__, message) if message else type(error).__name__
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


# The interpreter's traceback formatter shows this many exceptions of one
# group and elides the rest: larger sets are raised as groups of groups.
GROUP_WIDTH = 15
# A script that fails the same way again and again has its first few
# failures logged whole; after that they are counted, with a line per
# REPEAT_LINE_EVERY repeats and one when the failure changes or ends.
FULL_REPEATS = 3
REPEAT_LINE_EVERY = 100


def _signature(error):
    """What makes two failures the same: their type, text and the line that
    raised them."""
    tb = error.__traceback__
    while tb is not None and tb.tb_next is not None:
        tb = tb.tb_next
    where = (tb.tb_frame.f_code.co_filename, tb.tb_lineno) if tb is not None else None
    return type(error), str(error), where


def _group(message, errors):
    if len(errors) <= GROUP_WIDTH:
        return BaseExceptionGroup(message, errors)
    size = GROUP_WIDTH
    while len(errors) > size * GROUP_WIDTH:
        size *= GROUP_WIDTH
    parts = [errors[start:start + size] for start in range(0, len(errors), size)]
    return BaseExceptionGroup(message, [
        _group("script failures %d-%d of %d" % (start + 1, start + len(part), len(errors)), part)
        for start, part in zip(range(0, len(errors), size), parts)])


class _Repeats:
    __slots__ = ("signature", "text", "count")

    def __init__(self, signature, text):
        self.signature = signature
        self.text = text
        self.count = 1


class Failures:
    """The failures of one frame (or of the start, reported with the first frame)."""

    def __init__(self):
        self._errors = []
        self._repeats = {}      # script name -> _Repeats of its latest failure

    def add(self, error, note, source=None):
        """Collects a failure; returns False when it only counted as a repeat
        of the source's previous one."""
        trim(error)
        if source is not None and not self._counts_as_new(source, error):
            return False
        error.add_note(note)
        self._errors.append(error)
        return True

    def _counts_as_new(self, source, error):
        signature = _signature(error)
        repeats = self._repeats.get(source)
        if repeats is None or repeats.signature != signature:
            self.end_repeats(source)
            self._repeats[source] = _Repeats(signature, last_line(error))
            return True
        repeats.count += 1
        if repeats.count <= FULL_REPEATS:
            return True
        if (repeats.count - FULL_REPEATS) % REPEAT_LINE_EVERY == 0:
            say("script '%s' failed the same way %d more times: %s"
                % (source, repeats.count - FULL_REPEATS, repeats.text))
        return False

    def end_repeats(self, source=None):
        """Writes the count of the repeats not yet told, for one source or all."""
        sources = [source] if source is not None else list(self._repeats)
        for name in sources:
            repeats = self._repeats.pop(name, None)
            untold = 0 if repeats is None else (repeats.count - FULL_REPEATS) % REPEAT_LINE_EVERY
            if repeats is not None and repeats.count > FULL_REPEATS and untold:
                say("script '%s' failed the same way %d more times in all: %s"
                    % (name, repeats.count - FULL_REPEATS, repeats.text))

    def __bool__(self):
        return bool(self._errors)

    def raise_all(self, consequence):
        """Raises the collected failures as one group and forgets them."""
        if not self._errors:
            return
        errors, self._errors = self._errors, []
        count = len(errors)
        raise _group("%d script failure%s; %s" % (count, "" if count == 1 else "s", consequence), errors)
