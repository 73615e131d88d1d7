"""The frame loop: runs the scripts' handlers and coroutines, one turn at a time.

Everything here runs on the script fiber except key(), which the plug-in calls
on the game's keyboard thread: it only queues the event for the next frame,
so that handlers run where the game expects natives to be called.
"""
import collections
import os
import sys
import threading
import types
import warnings
from time import monotonic, perf_counter_ns

import _gta_native

from . import keytaking, loader, output, ownership, turn
from .console import HEIGHT as console_height
from .console import Console, configure
from .keys import KeyEvent
from .monitor import Monitor
from .overlay import Notices
from .reloading import Reloader
from .report import Failures, ScriptTimeout, describe, last_line, say, set_sink
from .script import is_coroutine_function
from .threads import stop_threads, track_origins
from .waiting import FOREIGN_AWAIT, Scheduler, Task, Wait, without_event_loop
from .watchdog import Watchdog, begin_turn, bound_from_environment, lap, natives_open, run_turns

# Beyond this many events waiting for the next frame the oldest are dropped:
# a key storm must not grow memory without end while a frame is slow.
MAX_PENDING_KEYS = 1024

def _clock():
    # Waits count game time, as the game's own script waits do: a paused game
    # pauses them, and a run of the simulated game is repeatable.
    timer = getattr(_gta_native, "GET_GAME_TIMER", None)
    return timer if timer is not None else lambda: monotonic() * 1000.0


SCRIPTS_FOLDER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")


async def _repeat(on_tick):
    # An async on_tick runs again one frame after each run has finished.
    while True:
        await on_tick()
        await Wait(0)


class Runtime:
    def __init__(self, folder=SCRIPTS_FOLDER):
        self.folder = folder
        # The script whose turn runs, which the watchdog reads when a turn
        # overruns; the watchdog counts and times the turns itself. The
        # console counts its own turns in serial and notes their start.
        self.current = None
        self.serial = 0
        self.since = 0.0
        self.bound = 0.0
        self.slow = 0.0
        self.scripts = []
        self.tickers = ()
        self.key_handlers = ()
        self.keys = collections.deque()
        self.dropped_keys = 0
        self.scheduler = Scheduler()
        self.clock = _clock()
        self.failures = Failures()
        self.watchdog = None
        self.started = False
        self.stopped = False
        self.output = output.Output(self._writer_name)
        self.notices = Notices()
        self.monitor = Monitor(self._warn)
        self.overlays = False
        self.look_at = 0            # game time of the next look at the scripts folder
        self.now = 0
        self.console = None
        self.reloader = None
        self._streams = None

    # -- entry points of the plug-in -------------------------------------------------

    def init(self):
        if self.started or self.stopped:
            return
        self.started = True
        turn.enter(self)
        self._streams = output.install(self.output)
        set_sink(self.output.say)
        self.now = self.clock()
        self.bound = bound_from_environment()
        # The clock read after every turn also finds the turns over the frame budget.
        self.slow = min(self.monitor.budget_ns / 1e9, self.bound)
        self.watchdog = Watchdog(self, self.bound, self.slow)
        self.watchdog.start()
        track_origins(self, self.watchdog.target)
        self.console = Console(self)
        self.reloader = Reloader(self)
        configure(self)
        self._displayhook, sys.displayhook = sys.displayhook, self.console.displayhook
        self._showwarning, warnings.showwarning = warnings.showwarning, self._show_warning
        loader.make_parent(self.folder)
        found = loader.find_scripts(self.folder)
        loaded = [s for s in found if self._load(s)]
        self.reloader.know(found)
        if not found:
            say("no scripts found in %s" % self.folder)
        else:
            say("%d of %d script%s loaded: %s" % (len(loaded), len(found), "" if len(found) == 1 else "s",
                                                 ", ".join(s.name for s in loaded) or "none"))
        for script in loaded:
            if script.running:
                self._begin(script)

    def tick(self):
        if not self.started:
            return
        monitor = self.monitor
        monitor.countdown -= 1
        sampled = monitor.countdown <= 0 and monitor.begin_sample()
        if self.keys:
            self._dispatch_keys()
        if sampled:
            self._tick_sampled()
        else:
            # The watchdog runs the turns, one clock read between two, and
            # stops at each that raised or was slow for it to be reported here.
            tickers = self.tickers
            begin_turn()
            stopped = run_turns(self, tickers, 0)
            while stopped is not None:
                index, took, error = stopped
                script = tickers[index][0]
                if error is not None:
                    self._failed(script, "on_tick", error)
                elif self._slow(script, "on_tick", took):
                    self._overran(script, "on_tick", took)
                stopped = run_turns(self, tickers, index + 1)
        self.now = now = self.clock()
        due = self.scheduler.due(now)
        if due:
            self._step_all(due, now, sampled)
        if self.dropped_keys:
            self._report_dropped_keys()
        if now >= self.look_at:
            self.look_at = self.reloader.poll(now)
        if self.overlays:
            self._draw(now)
        if sampled:
            monitor.end_frame()
        if self.output.frame_lines:
            self.output.end_frame()
        self.failures.raise_all("the other scripts keep running")

    def _tick_sampled(self):
        # The same turns, with each one's time measured. The end of each turn
        # is the start of the next: one clock read between two. `current`
        # names the script until the next turn names its own: a timeout that
        # arrives before the lap is still this turn's, and one after it finds
        # the turn over.
        monitor = self.monitor
        touched = monitor.touched
        last = perf_counter_ns()
        begin_turn()
        for script, on_tick in self.tickers:
            self.current = script
            try:
                on_tick()
                took = lap()
                if took is not None:
                    self.current = None
                    if self._slow(script, "on_tick", took):
                        self._overran(script, "on_tick", took)
            except BaseException as error:
                self.current = None
                self._failed(script, "on_tick", error)
            now = perf_counter_ns()
            script.timing.ns += now - last
            touched.append(script)
            last = now
        self.current = None

    def _draw(self, now):
        console = self.console
        if console.shown:
            console.draw(now)
        if self.notices.dirty:
            self.notices.draw(now, console_height + 0.01 if console.shown else 0.01)
        if self.monitor.shown:
            self.monitor.draw(self.scripts)
        self.overlays_changed()

    def overlays_changed(self):
        """Whether anything of the package is drawn is tested once per frame."""
        monitor = self.monitor
        watched = self.console.shown or monitor.shown
        if watched and not monitor.watched:
            monitor.countdown = 1
        monitor.watched = watched
        self.overlays = watched or self.notices.dirty

    def key(self, key, down, alt=False, ctrl=False, shift=False):
        # The keyboard thread: no script code runs here.
        if not self.started:
            return
        keys = self.keys
        if len(keys) >= MAX_PENDING_KEYS:
            keys.popleft()
            self.dropped_keys += 1
        keys.append(KeyEvent(key, down, alt, ctrl, shift))

    def exit(self):
        if not self.started:
            return
        self.started = False
        self.stopped = True
        self._report_dropped_keys()
        turn.enter(self)       # at unload, _exit runs on the unloading thread
        running = [s for s in self.scripts if s.running]
        for script in running:
            self._stop(script)
        if self.console is not None:
            self.console.close_all()
        if self.watchdog is not None:
            self.watchdog.stop()
        for report in stop_threads():
            self.failures.add(report, "The scripts have stopped.")
        for error, where in loader.unload_all():
            self.failures.add(error, where + ", when the scripts were unloaded")
        self.failures.end_repeats()
        say("stopped %d script%s" % (len(running), "" if len(running) == 1 else "s"))
        summary = self.monitor.summary(self.scripts)
        if summary:
            say(summary)
        set_sink(None)
        if sys.displayhook == self.console.displayhook:
            sys.displayhook = self._displayhook
        if warnings.showwarning == self._show_warning:
            warnings.showwarning = self._showwarning
        if self._streams is not None:
            output.uninstall(self.output, self._streams)
            self._streams = None
        turn.leave()
        ownership.forget_all()
        keytaking.forget_all()
        self.failures.raise_all("all scripts have stopped")

    # -- for scripts -----------------------------------------------------------------

    def start(self, coroutine):
        """Runs a coroutine of the calling script: it first runs in this frame's
        coroutine step (the next frame's, when started from a coroutine)."""
        if not isinstance(coroutine, types.CoroutineType):
            raise TypeError("gta.start() takes a coroutine (the result of calling an async def "
                            "function), not %s" % type(coroutine).__name__)
        script = self.current
        if script is None or self.watchdog is None or threading.get_ident() != self.watchdog.target:
            coroutine.close()
            raise RuntimeError("gta.start() must be called by a script's code on the script fiber "
                               "(a handler, a coroutine or the script's import)")
        task = Task(coroutine, script)
        script.tasks.add(task)
        self.scheduler.add(task)
        return task

    # -- turns -----------------------------------------------------------------------

    def _run(self, script, what, function, *args):
        """One turn of a script; whether it ended without an exception."""
        # A console command runs turns of other scripts inside its own.
        previous = self.current
        begin_turn()
        self.current = script
        start = perf_counter_ns()
        try:
            function(*args)
            self.current = previous
            took = lap()
            if took is not None and self._slow(script, what, took):
                return self._overran(script, what, took)
            return True
        except BaseException as error:
            self.current = previous
            self._failed(script, what, error)
            return False
        finally:
            monitor = self.monitor
            if monitor.sampled:
                script.timing.ns += perf_counter_ns() - start
                monitor.touched.append(script)

    def _load(self, script):
        script.running = True
        script.state = "loading"
        if self._run(script, "loading", loader.load, script):
            return True
        script.state = "not loaded"
        return False

    def _begin(self, script):
        script.turns = self._turns(script)
        self.scripts.append(script)
        script.state = "running"
        self.notices.forget(script.name)      # an old failure of it no longer holds
        if script.on_tick is not None and is_coroutine_function(script.on_tick):
            self._run(script, "on_tick", self._start_repeat, script)
        self._refresh()
        if script.on_start is not None and script.running:
            if is_coroutine_function(script.on_start):
                self._run(script, "on_start", lambda: self.start(script.on_start()))
            else:
                self._run(script, "on_start", script.on_start)

    def _start_repeat(self, script):
        self.start(_repeat(script.on_tick)).name = "on_tick"

    def _refresh(self):
        tickers, key_handlers = [], []
        for s in self.scripts:
            if s.running:
                on_tick, on_key = s.turns
                if on_tick is not None:
                    tickers.append((s, on_tick))
                if on_key is not None:
                    key_handlers.append((s, on_key))
        self.tickers = tuple(tickers)
        self.key_handlers = tuple(key_handlers)

    def _turns(self, script):
        """What the frame loop calls of a script: its plain on_tick, and its
        on_key (an async one started as a coroutine); found once per start."""
        on_tick = script.on_tick
        if on_tick is not None and is_coroutine_function(on_tick):
            on_tick = None          # run as a coroutine instead
        on_key = script.on_key
        if on_key is not None and is_coroutine_function(on_key):
            on_key = (lambda event, f=on_key: self.start(f(event)))
        return (on_tick, on_key)

    def _report_dropped_keys(self):
        # Every event that no script will see is counted, with why: those
        # pushed out of a full queue, and, at the stop, those still queued.
        if self.dropped_keys:
            say("%d key event%s dropped: the scripts fell more than %d events behind"
                % (self.dropped_keys, "" if self.dropped_keys == 1 else "s", MAX_PENDING_KEYS))
            self.dropped_keys = 0
        if self.stopped and self.keys:
            left = len(self.keys)
            self.keys.clear()
            say("%d key event%s dropped: the scripts stopped before the next frame"
                % (left, "" if left == 1 else "s"))

    def _dispatch_keys(self):
        keys = self.keys
        console = self.console
        while keys:
            event = keys.popleft()
            keytaking.note(event)
            if console.take_key(event):
                continue        # the console has the keyboard
            if keytaking.offer(self, event):
                continue
            for script, on_key in self.key_handlers:
                if script.running:
                    self._run(script, "on_key", on_key, event)

    def _step_all(self, tasks, now, sampled=False):
        # Each step ends its turn with lap(), which begins the next.
        begin_turn()
        if not sampled:
            for task in tasks:
                if not task.done:
                    self._step(task, now)
            return
        monitor = self.monitor
        touched = monitor.touched
        last = perf_counter_ns()
        for task in tasks:
            if not task.done:
                self._step(task, now)
                done = perf_counter_ns()
                task.script.timing.ns += done - last
                touched.append(task.script)
                last = done

    def _step(self, task, now):
        script = task.script
        coro = task.coro
        task.running = True
        self.current = script
        restore = without_event_loop()
        try:
            try:
                request = coro.send(None)
                while type(request) is not Wait:
                    request = coro.throw(TypeError("%s (it awaited %r)" % (FOREIGN_AWAIT, request)))
            finally:
                if restore is not None:
                    restore(None)
            self.current = None
            took = lap()
            if took is not None and self._slow(script, "coroutine %s" % task.name, took):
                task.running = False
                task.done = True
                script.tasks.discard(task)
                self._overran(script, "coroutine %s" % task.name, took)
                return
        except StopIteration:
            self.current = None
            took = lap()
            task.running = False
            task.done = True
            script.tasks.discard(task)
            if took is not None and self._slow(script, "coroutine %s" % task.name, took):
                self._overran(script, "coroutine %s" % task.name, took)
            return
        except BaseException as error:
            self.current = None
            task.running = False
            task.done = True
            script.tasks.discard(task)
            self._failed(script, "coroutine %s" % task.name, error)
            return
        task.running = False
        if task.done:                      # it cancelled itself
            self._run(script, "coroutine %s" % task.name, coro.close)
        elif request.ms == 0:
            self.scheduler.add(task)
        else:
            self.scheduler.sleep(task, now + request.ms)

    # -- failures and stopping ---------------------------------------------------------

    def _slow(self, script, what, took):
        """A turn over the frame budget (took, in seconds, from lap()):
        reported once per script; whether it also passed the watchdog's bound."""
        if took >= self.bound:
            return True
        self.monitor.turn(script, what, int(took * 1e9))
        begin_turn()        # the report is no part of the next turn
        return False

    def _overran(self, script, what, took):
        """A turn that ended by itself after the bound (inside one long call,
        the watchdog could not interrupt it) stops its script all the same."""
        self._failed(script, what, ScriptTimeout("the turn returned after %.2f s" % took))
        return False

    def _failed(self, script, what, error):
        # First of all: the turn is over, and an interruption must not reach
        # the code that reports it.
        self.watchdog.calm()
        if isinstance(error, SystemExit) and what != "loading":
            say("script '%s' exited (%s)" % (script.name, what))
        else:
            if isinstance(error, ScriptTimeout):
                script.timing.told.add("turn")      # reported as what it is, not as a slow turn
                note = ("%s ran for more than %g s in one turn (%s) and was %s"
                        % (describe(script), self.bound, what, "stopped" if error.args else "interrupted"))
            else:
                note = ("while loading %s" if what == "loading" else "in " + what + " of %s") % describe(script)
            if what == "loading":
                note += "; the script is skipped"
            elif script.running:
                note += "; the script is stopped"
            self.notices.add(script.name, last_line(error, what), self.now)
            self.overlays = True
            if self.failures.add(error, note, source=script.name):
                say("script '%s' failed %s: %s (traceback in tolvane.wrapper.log)"
                    % (script.name, "to load" if what == "loading" else "in " + what,
                       type(error).__name__))
        if script.running:
            self._stop(script)
            script.state = "failed"
        begin_turn()        # a turn that follows is timed from here

    def _stop(self, script):
        """Stops a script: its coroutines are closed and its on_stop runs, each
        as a turn of its own."""
        script.running = False
        self._refresh()
        if script.tasks:                    # a script without tasks has none waiting
            self.scheduler.drop(script)
        for task in list(script.tasks):
            task.done = True
            if not task.running:
                self._run(script, "closing coroutine %s" % task.name, task.coro.close)
        script.tasks.clear()
        if script.on_stop is not None:
            self._run(script, "on_stop", script.on_stop)
        # At the unload natives are refused: what the script made stays in
        # the game, which is going away with the plug-in.
        for error in (ownership.release(script) if natives_open() else ()):
            self.failures.add(error, "while releasing what %s made" % describe(script))
        self.output.flush(script.name)

    # -- output ----------------------------------------------------------------------

    def _writer_name(self):
        watchdog = self.watchdog
        if watchdog is not None and threading.get_ident() == watchdog.target:
            script = self.current
        else:
            script = getattr(threading.current_thread(), "_gta_script", None)
        return script.name if script is not None else "gta"

    def _show_warning(self, message, category, filename, lineno, file=None, line=None):
        text = str(message)
        if category is RuntimeWarning and text.endswith("was never awaited"):
            script = self._script_of(filename)
            if script is not None:
                self.monitor.warn(script, "unawaited", "created a coroutine and never awaited it (%s, at %s:%s); "
                                  "await it, or run it with gta.start()" % (text, filename, lineno))
                return
        self._showwarning(message, category, filename, lineno, file, line)

    def _script_of(self, filename):
        """The script whose file this is, else the script whose turn runs."""
        path = os.path.abspath(filename)
        for script in self.scripts:
            if path == script.path or path.startswith(script.path + os.sep):
                return script
        return self.current

    def _warn(self, script, message):
        """A mistake that raised nothing: in the log and on the screen, once."""
        self.output.say("script '%s' %s" % (script.name, message))
        self.notices.add(script.name, message.split(";")[0], self.now)
        self.overlays = True
