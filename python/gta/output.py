"""Where the scripts' output goes.

The game has no terminal: print() and sys.stderr of every script become lines
of tolvane.wrapper.log, each marked with the name of the script that wrote it,
and lines of the in-game console. A terminal, where there is one (the
simulated game's), still gets them too. The plug-in writes each log line whole
under its own lock, so script lines and the plug-in's lines never mix.
"""
import collections
import io
import sys
import threading

# A line longer than this is cut into pieces of this length: a script that
# writes without line ends must not grow a buffer without bound.
MAX_LINE = 4096
# The lines that the console keeps for showing.
KEPT_LINES = 500
# Beyond this many lines in one frame, the rest of the frame's lines are
# counted rather than logged, so that a runaway print loop cannot stall the
# game on log writes.
MAX_LINES_PER_FRAME = 50000


def _plugin_log():
    """The plug-in's log writer, log(level, message), or None outside the game."""
    try:
        import _tolvane
    except ImportError:
        return None
    return getattr(_tolvane, "log", None)


class Line:
    __slots__ = ("source", "kind", "text")

    def __init__(self, source, kind, text):
        self.source = source    # the script's name, "console" or "gta"
        self.kind = kind        # "out", "err", "input" or "result"
        self.text = text

    def __repr__(self):
        return "Line(%r, %r, %r)" % (self.source, self.kind, self.text)


class Output:
    """Collects the written text per writer and hands on whole lines."""

    def __init__(self, writer_name, log=None, terminals=None):
        self.writer_name = writer_name     # () -> the name of whoever writes now
        self.log = log if log is not None else _plugin_log()
        # The streams that were sys.stdout and sys.stderr, by kind; None where
        # the game has none.
        self.terminals = terminals if terminals is not None else {}
        self.recent = collections.deque(maxlen=KEPT_LINES)
        self.serial = 0                    # counts lines ever kept, for the console's view
        self.frame_lines = 0
        self.held_back = 0
        self._pending = {}
        self._lock = threading.Lock()

    # -- writing ---------------------------------------------------------------------

    def write(self, kind, text, source=None):
        if source is None:
            source = self.writer_name()
        with self._lock:
            # print() writes the text and its line end apart: each thread
            # gathers its own lines, also two threads of one script.
            key = (threading.get_ident(), source, kind)
            text = self._pending.pop(key, "") + text
            if "\n" not in text and len(text) < MAX_LINE:
                if text:
                    self._pending[key] = text
                return
            lines = text.split("\n")
            rest = lines.pop()
            while len(rest) >= MAX_LINE:
                lines.append(rest[:MAX_LINE])
                rest = rest[MAX_LINE:]
            if rest:
                self._pending[key] = rest
        for line in lines:
            while len(line) > MAX_LINE:
                self.emit(source, kind, line[:MAX_LINE])
                line = line[MAX_LINE:]
            self.emit(source, kind, line)

    def flush(self, source=None):
        """Hands on the unfinished lines of one writer, or of all."""
        with self._lock:
            keys = [k for k in self._pending if source is None or k[1] == source]
            taken = [(k, self._pending.pop(k)) for k in keys]
        for (_, who, kind), text in taken:
            self.emit(who, kind, text)

    def emit(self, source, kind, text):
        """One whole line: to the log, the console and the terminal."""
        text = text.rstrip("\r")
        self.frame_lines += 1
        if self.frame_lines > MAX_LINES_PER_FRAME:
            self.held_back += 1
            return
        self.recent.append(Line(source, kind, text))
        self.serial += 1
        if self.log is not None:
            marker = "[%s] " % source if kind == "out" else "[%s stderr] " % source if kind == "err" \
                else "[%s %s] " % (source, kind)
            try:
                self.log("Debug", marker + text)
            except Exception:
                pass
        terminal = self.terminals.get(kind)
        if terminal is not None:
            try:
                terminal.write(text + "\n")
                terminal.flush()
            except Exception:
                pass

    def say(self, text):
        """A line of the package itself."""
        self.emit("gta", "out", "gta: " + text)

    def end_frame(self):
        if self.held_back:
            count, self.held_back = self.held_back, 0
            self.frame_lines = 0
            self.say("%d more lines of output in one frame were not logged" % count)
        self.frame_lines = 0

    def clear(self):
        self.recent.clear()


class ScriptStream(io.TextIOBase):
    """sys.stdout or sys.stderr while the scripts run."""

    def __init__(self, output, kind):
        super().__init__()
        self._output = output
        self._kind = kind

    @property
    def encoding(self):
        return "utf-8"

    @property
    def errors(self):
        return "backslashreplace"

    def writable(self):
        return True

    def isatty(self):
        return False

    def write(self, text):
        if not isinstance(text, str):
            raise TypeError("write() argument must be str, not %s" % type(text).__name__)
        self._output.write(self._kind, text)
        return len(text)

    def flush(self):
        pass


def install(output):
    """Makes print() and sys.stderr of everyone in the interpreter go to output;
    returns what to put back."""
    previous = (sys.stdout, sys.stderr)
    output.terminals = {"out": sys.stdout, "err": sys.stderr}
    sys.stdout = ScriptStream(output, "out")
    sys.stderr = ScriptStream(output, "err")
    return previous


def uninstall(output, previous):
    output.flush()
    if isinstance(sys.stdout, ScriptStream):
        sys.stdout = previous[0]
    if isinstance(sys.stderr, ScriptStream):
        sys.stderr = previous[1]
