"""The in-game console: the scripts' recent output and errors, and a Python
prompt.

F4 (CONSOLE_KEY) opens and closes it. While it is open it takes the keyboard:
the scripts get no key events. A line entered at the prompt runs as Python in
the console's own namespace, on the script fiber, as a turn that the watchdog
watches like any script's; an expression shows its repr, a failure its
traceback. A line that awaits runs as a coroutine over the next frames.
The console reads no file and opens no connection: it exists only in the game.
"""
import importlib
import os
import sys
import types

from . import overlay
from .keys import Keys
from .report import ScriptTimeout
from .script import Script
from .waiting import Task
from .watchdog import begin_turn

CONSOLE_KEY = Keys.F4
HISTORY = 100
SHOWN_LINES = 18
PROMPT, MORE = ">>> ", "... "
WIDTH_CHARS = 150
HEIGHT = overlay.LINE_HEIGHT * (SHOWN_LINES + 1) + 0.012     # of the console's backdrop

# US layout: the character of a virtual key, without and with Shift.
_SHIFTED_DIGITS = ")!@#$%^&*("
CHARACTERS = {Keys.SPACE: (" ", " ")}
CHARACTERS.update({Keys.A + i: (chr(ord("a") + i), chr(ord("A") + i)) for i in range(26)})
CHARACTERS.update({Keys.D0 + i: (str(i), _SHIFTED_DIGITS[i]) for i in range(10)})
CHARACTERS.update({Keys.NUMPAD0 + i: (str(i), str(i)) for i in range(10)})
CHARACTERS.update({
    Keys.MULTIPLY: ("*", "*"), Keys.ADD: ("+", "+"), Keys.SUBTRACT: ("-", "-"),
    Keys.DECIMAL: (".", "."), Keys.DIVIDE: ("/", "/"),
    Keys.SEMICOLON: (";", ":"), Keys.PLUS: ("=", "+"), Keys.COMMA: (",", "<"), Keys.MINUS: ("-", "_"),
    Keys.PERIOD: (".", ">"), Keys.SLASH: ("/", "?"), Keys.TILDE: ("`", "~"),
    Keys.LEFT_BRACKET: ("[", "{"), Keys.BACKSLASH: ("\\", "|"), Keys.RIGHT_BRACKET: ("]", "}"),
    Keys.QUOTE: ("'", '"'),
})

_COLOURS = {"out": overlay.WHITE, "err": overlay.RED, "input": overlay.YELLOW, "result": overlay.GREEN}
_CO_COROUTINE = 0x0080


SETTINGS_NAME = "console"    # python/scripts/console.ini


def configure(runtime):
    """Reads the console's settings, where a console.ini is beside the
    scripts: [console] key = F4, watch = true (reload changed scripts)."""
    if not os.path.exists(os.path.join(runtime.folder, SETTINGS_NAME + ".ini")):
        return          # the settings module and configparser stay unimported
    try:
        from .settings import Settings
    except ImportError:
        return
    settings = Settings(SETTINGS_NAME)
    runtime.console.key = settings.get("console", "key", CONSOLE_KEY)
    runtime.reloader.watch = settings.get("console", "watch", True)


def character(key, shift):
    """The character that a key types on the US layout, or None."""
    pair = CHARACTERS.get(key)
    return None if pair is None else pair[1 if shift else 0]


class Listing(list):
    """What scripts() returns: a table as its repr."""

    def __repr__(self):
        if not self:
            return "no scripts"
        rows = ["%-20s %-11s %12s %12s" % ("script", "state", "average", "peak")]
        for name, state, average_ms, peak_ms in self:
            rows.append("%-20s %-11s %9.3f ms %9.3f ms" % (name, state, average_ms, peak_ms))
        return "\n".join(rows)


class Console:
    def __init__(self, runtime, key=CONSOLE_KEY):
        self.runtime = runtime
        self.key = key
        self.shown = False
        self.line = ""
        self.cursor = 0
        self.history = []
        self.browsing = None         # index into history while the arrows browse it
        self.more = []               # the lines of a statement still being entered
        self.scroll = 0              # lines scrolled back from the newest
        self.script = Script("console", "<console>")
        self.script.running = True
        self.script.state = "running"
        # Made when the console first opens: it imports gta.world and gta.game,
        # which a start that never opens the console should not pay for.
        self.namespace = None
        self._compiler = None        # made at the first line: its modules cost a start 15 ms

    # -- keys ------------------------------------------------------------------------

    def take_key(self, event):
        """Handles a key event; whether the console took it from the scripts."""
        if event.key == self.key and not (event.ctrl or event.alt):
            if event.down:
                self.shown = not self.shown
                if self.shown and self.namespace is None:
                    self.namespace = self._namespace()
                self.runtime.overlays_changed()
            return True
        if not self.shown:
            return False
        if event.down:
            self._edit(event)
        return True

    def _edit(self, event):
        key = event.key
        if event.ctrl or event.alt:
            return
        if key == Keys.RETURN:
            self.enter()
        elif key == Keys.BACK:
            if self.cursor:
                self.line = self.line[:self.cursor - 1] + self.line[self.cursor:]
                self.cursor -= 1
        elif key == Keys.DELETE:
            self.line = self.line[:self.cursor] + self.line[self.cursor + 1:]
        elif key == Keys.LEFT:
            self.cursor = max(0, self.cursor - 1)
        elif key == Keys.RIGHT:
            self.cursor = min(len(self.line), self.cursor + 1)
        elif key == Keys.HOME:
            self.cursor = 0
        elif key == Keys.END:
            self.cursor = len(self.line)
        elif key == Keys.PAGE_UP:
            kept = len(self.runtime.output.recent)
            self.scroll = max(0, min(self.scroll + SHOWN_LINES - 1, kept - SHOWN_LINES))
        elif key == Keys.PAGE_DOWN:
            self.scroll = max(0, self.scroll - (SHOWN_LINES - 1))
        elif key == Keys.UP:
            self._browse(-1)
        elif key == Keys.DOWN:
            self._browse(1)
        elif key == Keys.ESCAPE:
            self.line, self.cursor, self.more, self.browsing = "", 0, [], None
        elif key == Keys.TAB:
            self.type("    ")
        else:
            typed = character(key, event.shift)
            if typed is not None:
                self.type(typed)

    def type(self, text):
        self.line = self.line[:self.cursor] + text + self.line[self.cursor:]
        self.cursor += len(text)

    def _browse(self, step):
        if not self.history:
            return
        index = len(self.history) if self.browsing is None else self.browsing
        index = max(0, min(len(self.history), index + step))
        self.browsing = index
        self.line = self.history[index] if index < len(self.history) else ""
        self.cursor = len(self.line)

    # -- running a line --------------------------------------------------------------

    def enter(self):
        line, self.line, self.cursor, self.browsing, self.scroll = self.line, "", 0, None, 0
        output = self.runtime.output
        output.emit("console", "input", (MORE if self.more else PROMPT) + line)
        if line.strip() and (not self.history or self.history[-1] != line):
            self.history.append(line)
            del self.history[:-HISTORY]
        source = "\n".join(self.more + [line])
        if self._compiler is None:
            import ast
            import codeop
            self._compiler = codeop.CommandCompiler()
            self._compiler.compiler.flags |= ast.PyCF_ALLOW_TOP_LEVEL_AWAIT
        try:
            code = self._compiler(source, "<console>", "single")
        except (SyntaxError, OverflowError, ValueError) as error:
            self.more = []
            self._show_error(error)
            return
        if code is None:             # an unfinished statement: more lines follow
            self.more.append(line)
            return
        self.more = []
        self.run(code)

    def run(self, code):
        """Runs compiled code as a turn of the console."""
        if self.namespace is None:
            self.namespace = self._namespace()
        runtime = self.runtime
        runtime.serial += 1
        runtime.since = begin_turn()
        previous, runtime.current = runtime.current, self.script
        self.namespace.update(self._scripts_namespace())
        try:
            if code.co_flags & _CO_COROUTINE:
                self._start(types.FunctionType(code, self.namespace)())
            else:
                exec(code, self.namespace)
            runtime.current = previous
        except BaseException as error:
            runtime.current = previous
            runtime.watchdog.calm()      # before any code outside the package
            self._show_error(error)

    def _start(self, coroutine):
        async def awaiting():
            try:
                await coroutine
            except GeneratorExit:
                raise
            except BaseException as error:
                self._show_error(error)
        task = Task(awaiting(), self.script)
        task.name = "console line"
        self.script.tasks.add(task)
        self.runtime.scheduler.add(task)

    def displayhook(self, value):
        if self.runtime.current is self.script:
            self.show_result(value)
        else:
            sys.__displayhook__(value)

    def show_result(self, value):
        """The console's sys.displayhook: the repr of an expression's value."""
        if value is None:
            return
        if self.namespace is not None:
            self.namespace["_"] = value
        try:
            text = repr(value)
        except BaseException as error:
            self._show_error(error)
            return
        for line in text.split("\n"):
            self.runtime.output.emit("console", "result", line)

    def _show_error(self, error):
        import traceback        # at the first failure: with linecache and tokenize, milliseconds of a start
        tb = error.__traceback__
        # Start at the console line itself, not at the console's own frames.
        while tb is not None and tb.tb_frame.f_code.co_filename != "<console>":
            tb = tb.tb_next
        if isinstance(error, ScriptTimeout):
            text = "ScriptTimeout: the line ran for more than %g s and was interrupted\n" \
                   % self.runtime.watchdog.bound
            frames = traceback.format_tb(tb) if tb is not None else []
            lines = (["Traceback (most recent call last):\n"] + frames if frames else []) + [text]
        else:
            lines = traceback.format_exception(type(error), error, tb)
        for chunk in lines:
            for line in chunk.rstrip("\n").split("\n"):
                self.runtime.output.emit("console", "err", line)

    # -- the namespace ---------------------------------------------------------------

    def _namespace(self):
        import gta
        from . import natives
        namespace = {"__name__": "__console__", "__builtins__": __builtins__, "gta": gta, "natives": natives}
        for name in ("world", "game"):
            try:
                namespace[name] = importlib.import_module("gta." + name)
            except ImportError:
                pass
        commands = Commands(self.runtime)
        for name in ("scripts", "stop", "start", "reload", "reload_all", "clear", "monitor", "watch"):
            namespace[name] = getattr(commands, name)
        return namespace

    def _scripts_namespace(self):
        reloader = self.runtime.reloader
        return {name: script.module for name, script in reloader.known.items()
                if script.running and script.module is not None and name not in _RESERVED}

    # -- drawing ---------------------------------------------------------------------

    def draw(self, now):
        output = self.runtime.output
        recent = list(output.recent)
        end = len(recent) - self.scroll
        lines = recent[max(0, end - SHOWN_LINES):end]
        top, left, width = 0.0, 0.0, 1.0
        height = HEIGHT
        overlay.box(left, top, width, height, (10, 10, 20, 200))
        y = top + 0.004
        for line in lines:
            if line.kind in ("input", "result") or line.source in ("console", "gta"):
                shown = line.text
            else:
                shown = "[%s] %s" % (line.source, line.text)
            overlay.text(left + 0.005, y, overlay.fit(shown, WIDTH_CHARS),
                         _COLOURS.get(line.kind, overlay.WHITE))
            y += overlay.LINE_HEIGHT
        prompt = (MORE if self.more else PROMPT) + self.line[:self.cursor] + "_" + self.line[self.cursor:]
        if self.scroll:
            prompt += "   (%d newer lines below: Page Down)" % self.scroll
        overlay.text(left + 0.005, top + overlay.LINE_HEIGHT * SHOWN_LINES + 0.008,
                     overlay.fit(prompt, WIDTH_CHARS), overlay.YELLOW)

    def close_all(self):
        for task in list(self.script.tasks):
            task.done = True
            if not task.running:
                task.coro.close()
        self.script.tasks.clear()


_RESERVED = {"gta", "natives", "world", "game", "scripts", "stop", "start", "reload", "reload_all",
             "clear", "monitor", "watch", "_"}


class Commands:
    """The console's commands, as functions of its namespace."""

    def __init__(self, runtime):
        self._runtime = runtime

    def scripts(self):
        """The scripts with their state and frame time (average and peak, ms)."""
        known = self._runtime.reloader.known
        monitor = self._runtime.monitor
        return Listing((name, s.state, monitor.average(s.timing) / 1e6, s.timing.peak_ns / 1e6)
                       for name, s in sorted(known.items()))

    def stop(self, name):
        """Stops one script: its on_stop runs, its coroutines are closed."""
        return self._runtime.reloader.stop(name)

    def start(self, name):
        """Imports one script afresh and starts it."""
        return self._runtime.reloader.start(name)

    def reload(self, name):
        """Stops one script, imports it afresh and starts it again."""
        return self._runtime.reloader.reload(name)

    def reload_all(self):
        """Reloads every script, one after another, without restarting Python."""
        return self._runtime.reloader.reload_all()

    def clear(self):
        """Empties the console's lines."""
        self._runtime.output.clear()

    def monitor(self, shown=None):
        """Shows or hides the frame-time overlay."""
        monitor = self._runtime.monitor
        monitor.shown = (not monitor.shown) if shown is None else bool(shown)
        self._runtime.overlays_changed()
        return monitor.shown

    def watch(self, on=None):
        """Turns the reloading of changed script files on or off."""
        reloader = self._runtime.reloader
        reloader.watch = (not reloader.watch) if on is None else bool(on)
        self._runtime.look_at = 0        # the next frame asks again
        return reloader.watch
