"""Fixtures for the package's unit tests: a game folder in a temporary
directory with a fresh copy of the package, run against the fake binding."""
import os
import shutil
import sys
import types

import pytest

from gamerun import write_script

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TOLVANE_GTA_SOURCE", os.path.join(HERE, "..", "..", "python", "gta"))
FAKE = os.path.join(HERE, "fake")


def _forget_modules():
    for name in list(sys.modules):
        if name in ("gta", "gta_scripts", "_gta_native", "_gta_pointers", "_gta_turns", "_tolvane") or \
                name.startswith(("gta.", "gta_scripts.")):
            del sys.modules[name]


class Game:
    """A python folder with the package and a scripts folder."""

    def __init__(self, root):
        self.python = os.path.join(root, "python")
        self.scripts = os.path.join(self.python, "scripts")
        shutil.copytree(SOURCE, os.path.join(self.python, "gta"),
                        ignore=shutil.ignore_patterns("__pycache__", "*.pyi"))
        os.makedirs(self.scripts)
        self.gta = None
        self.unloaded = {}

    def script(self, name, text):
        return write_script(self.scripts, name, text)

    def load(self):
        """Imports the package, as the plug-in does at each start."""
        _forget_modules()
        import gta
        self.gta = gta
        return gta

    def module(self, name):
        """The module of a loaded script; after the stop, which clears the
        scripts' modules, what its names were bound to just before it."""
        if name in self.unloaded:
            return self.unloaded[name]
        return sys.modules["gta_scripts." + name]

    def advance(self, ms):
        """Moves the fake game's clock on."""
        self.native.world["time"] = self.native.GET_GAME_TIMER() + ms

    @property
    def native(self):
        return sys.modules["_gta_native"]

    def start(self):
        gta = self.load()
        gta._init()
        return gta

    def tick(self, frames=1):
        """Runs frames; returns the exception groups that they raised."""
        raised = []
        for _ in range(frames):
            try:
                self.gta._tick()
            except BaseExceptionGroup as group:
                raised.append(group)
        return raised

    def stop(self):
        """Runs _exit; returns the group it raised, or None."""
        self.unloaded = {name[len("gta_scripts."):]: types.SimpleNamespace(**vars(module))
                         for name, module in sys.modules.items() if name.startswith("gta_scripts.")}
        try:
            self.gta._exit()
        except BaseExceptionGroup as group:
            return group
        return None


@pytest.fixture
def game(tmp_path, monkeypatch):
    monkeypatch.setenv("TOLVANE_WATCHDOG_SECONDS", "0.5")
    g = Game(str(tmp_path))
    monkeypatch.syspath_prepend(FAKE)
    monkeypatch.syspath_prepend(g.python)
    yield g
    if g.gta is not None and g.gta._runtime.started:
        g.stop()
    _forget_modules()


@pytest.fixture
def game_folder(tmp_path):
    """A game folder for tolvane-game, for the end-to-end tests."""
    import gamerun
    if not gamerun.GAME or not gamerun.STAGED:
        pytest.skip("TOLVANE_GAME_EXE and TOLVANE_GAME_PYTHON name the game and the staged package")
    return gamerun.GameFolder(str(tmp_path))


def messages(group):
    """(type name, message, notes) of each failure in a group, flattened."""
    out = []
    for error in group.exceptions:
        if isinstance(error, BaseExceptionGroup):
            out.extend(messages(error))
        else:
            out.append((type(error).__name__, str(error), getattr(error, "__notes__", [])))
    return out
