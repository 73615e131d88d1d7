"""One script at a time: stopping, starting and reloading a script while the
others run on, and reloading on their own the scripts whose files change.

A stopped script has run its on_stop, its coroutines are closed and what it
owned is released; its module and submodules are forgotten, so that the next
start imports them afresh. A start that fails to import leaves the script
stopped: nothing of the failed import stays behind.
"""
import math
import os
import sys

from . import loader
from .report import say
from .script import Script

# Game time between two looks at the scripts folder.
WATCH_MS = 1000


class UnknownScript(LookupError):
    """No script of that name is in the scripts folder."""
    __module__ = "gta"


def _stamp(path):
    """What changes when a script's files change: for a folder, all of its
    Python files."""
    try:
        if not os.path.isdir(path):
            info = os.stat(path)
            return (info.st_mtime_ns, info.st_size)
        stamps = []
        for folder, folders, files in os.walk(path):
            folders[:] = sorted(f for f in folders if not f.startswith((".", "__pycache__")))
            for name in sorted(files):
                if name.endswith(".py"):
                    info = os.stat(os.path.join(folder, name))
                    stamps.append((name, info.st_mtime_ns, info.st_size))
        return tuple(stamps)
    except OSError:
        return None


def forget_modules(script):
    """Drops a script's module and, for a folder script, its submodules from
    the interpreter."""
    module_name = loader.PARENT + "." + script.name
    sys.modules.pop(module_name, None)
    if not script.path.endswith(".py"):
        prefix = module_name + "."
        for key in [k for k in sys.modules if k.startswith(prefix)]:
            del sys.modules[key]
    parent = sys.modules.get(loader.PARENT)
    if parent is not None and script.name in parent.__dict__:
        delattr(parent, script.name)


class Reloader:
    def __init__(self, runtime):
        self.runtime = runtime
        self.watch = True
        self.known = {}          # name -> the latest Script record of that name
        self.stamps = {}         # name -> _stamp when last loaded or looked at
        self.next_look = None

    def know(self, scripts):
        for script in scripts:
            self.known[script.name] = script
            self.stamps[script.name] = _stamp(script.path)

    # -- commands ----------------------------------------------------------------------

    def find(self, name):
        if isinstance(name, Script):
            name = name.name
        script = self.known.get(name)
        if script is None:
            for found in loader.find_scripts(self.runtime.folder):
                if found.name == name:
                    return found
            raise UnknownScript("there is no script %r in %s; the scripts are: %s"
                                % (name, self.runtime.folder, ", ".join(sorted(self.known)) or "none"))
        return script

    def stop(self, name, state="stopped"):
        """Stops a running script; whether it was running."""
        script = self.find(name)
        was_running = script.running
        if was_running:
            self.runtime._stop(script)
        if script in self.runtime.scripts:
            self.runtime.scripts.remove(script)
            if not was_running:
                self.runtime._refresh()
        if was_running:
            script.state = state
        forget_modules(script)
        return was_running

    def start(self, name):
        """Imports a script afresh and starts it; whether it loaded. A script
        that runs already is left alone."""
        old = self.find(name)
        if old.running:
            return True
        if old in self.runtime.scripts:
            self.runtime.scripts.remove(old)
        forget_modules(old)
        script = Script(old.name, old.path)
        self.known[script.name] = script
        stamp = self.stamps[script.name] = _stamp(script.path)
        if stamp is None:
            self.forget(script.name)
            raise UnknownScript("script %r is gone from %s" % (script.name, self.runtime.folder))
        if not self.runtime._load(script):
            forget_modules(script)
            return False
        self.runtime._begin(script)
        return script.running

    def reload(self, name):
        self.stop(name)
        return self.start(name)

    def reload_all(self):
        names = sorted(self.known)
        for name in names:
            self.stop(name)
        return [name for name in names if self.start(name)]

    def forget(self, name):
        self.known.pop(name, None)
        self.stamps.pop(name, None)

    # -- the folder --------------------------------------------------------------------

    def poll(self, now):
        """Looks at the folder when it is time; returns the game time of the
        next look."""
        if not self.watch:
            return math.inf
        if self.next_look is None:
            self.next_look = now + WATCH_MS       # the first frame
        elif now >= self.next_look:
            self.next_look = now + WATCH_MS
            self.look()
        return self.next_look

    def look(self):
        """Reloads changed scripts, starts new ones and stops removed ones."""
        found = {s.name: s for s in loader.find_scripts(self.runtime.folder)}
        for name in sorted(set(self.known) - set(found)):
            say("script '%s' was removed from the scripts folder; it is stopped" % name)
            self.stop(name)
            self.forget(name)
        for name in sorted(found):
            stamp = _stamp(found[name].path)
            if name not in self.known:
                self.known[name] = found[name]
                self.stamps[name] = stamp
                say("script '%s' was added to the scripts folder; starting it" % name)
                self.start(name)
            elif stamp != self.stamps.get(name):
                self.stamps[name] = stamp
                if self.known[name].state == "stopped":
                    continue        # stopped by a command: it stays stopped
                say("script '%s' changed; reloading it" % name)
                self.reload(name)
