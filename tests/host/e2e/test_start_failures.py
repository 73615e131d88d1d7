"""Starts that fail: each ends with the interpreter shut down and the cause in the log.

Failures before the script package is imported are provoked by a
sitecustomize module (found through PYTHONPATH), which runs inside
Py_InitializeEx, after site and before the host's own steps.
"""
import re

import pytest

from hostgame import FIRST_RUN, STOPPED, run_game, write_package

# The package of rows that fail before the package is imported.
GOOD_PACKAGE = '''
from probe import note
def _init(): note("init")
def _tick(): note("tick")
def _key(*args, **kwargs): note("key")
def _exit(): note("exit")
'''

RAISING = "def _refuse(*args, **kwargs):\n    raise RuntimeError('refused')\n"

IMPORTED = ["Importing module: gta"]
REFERENCED = IMPORTED + ["Referencing functions"]

FAILURES = [
    # name, sitecustomize source (None: none), package source,
    # log after "Initialising and acquiring GIL": Debug texts, ("Error", text) or ("Exception", last line)
    # traceback needs os: it is imported first, so that the report still works.
    ("import os", "import sys, traceback\nsys.modules['os'] = None\n", GOOD_PACKAGE,
     [("Exception", "ModuleNotFoundError: import of os halted; None in sys.modules")]),
    ("import os.path", "import sys\nsys.modules['os.path'] = None\n", GOOD_PACKAGE,
     [("Exception", "ModuleNotFoundError: import of os.path halted; None in sys.modules")]),
    ("os.getcwd()", RAISING + "import os\nos.getcwd = _refuse\n", GOOD_PACKAGE,
     [("Exception", "RuntimeError: refused")]),
    ("os.path.abspath", RAISING + "import os\nos.path.abspath = _refuse\n", GOOD_PACKAGE,
     [("Exception", "RuntimeError: refused")]),
    # PySys_GetObject finds nothing and sets no exception: nothing to report.
    ("sys.path absent", "import sys\ndel sys.path\n", GOOD_PACKAGE, []),
    ("membership test", RAISING + "import sys\nclass P(list):\n    __contains__ = _refuse\nsys.path = P(sys.path)\n",
     GOOD_PACKAGE, [("Exception", "RuntimeError: refused")]),
    ("sys.path.remove", RAISING + "import os, sys\nclass P(list):\n    remove = _refuse\n"
     "sys.path = P(sys.path + [os.getcwd()])\n", GOOD_PACKAGE, [("Exception", "RuntimeError: refused")]),
    ("os.path.join", RAISING + "import os\nos.path.join = _refuse\n", GOOD_PACKAGE,
     [("Exception", "RuntimeError: refused")]),
    ("sys.path.append", RAISING + "import sys\nclass P(list):\n    append = _refuse\nsys.path = P(sys.path)\n",
     GOOD_PACKAGE, [("Exception", "RuntimeError: refused")]),
    ("import threading", "import sys\nsys.modules['threading'] = None\n", GOOD_PACKAGE,
     [("Exception", "ModuleNotFoundError: import of threading halted; None in sys.modules")]),
    ("no package", None, None,
     IMPORTED + [("Exception", "ModuleNotFoundError: No module named 'gta'")]),
    ("syntax error in the package", None, "def _init(:\n    pass\n",
     IMPORTED + [("Exception", "SyntaxError: invalid syntax")]),
    ("the package raises on import", None, "raise LookupError('not today')\n",
     IMPORTED + [("Exception", "LookupError: not today")]),
    ("the package is no module", None, "import sys\nsys.modules['gta'] = 42\n",
     IMPORTED + [("Exception", re.compile(r"SystemError: .*bad argument to internal function"))]),
    ("no _init", None, "def _exit(): pass\ndef _tick(): pass\ndef _key(): pass\n",
     REFERENCED + [("Error", "'gta._init' does not exist")]),
    ("no _exit", None, "def _init(): pass\ndef _tick(): pass\ndef _key(): pass\n",
     REFERENCED + [("Error", "'gta._exit' does not exist")]),
    ("no _tick", None, "def _init(): pass\ndef _exit(): pass\ndef _key(): pass\n",
     REFERENCED + [("Error", "'gta._tick' does not exist")]),
    ("no _key", None, "def _init(): pass\ndef _exit(): pass\ndef _tick(): pass\n",
     REFERENCED + [("Error", "'gta._key' does not exist")]),
    # A name that is only computed on access is not an entry of the dictionary.
    ("_key only computed", None,
     "def _init(): pass\ndef _exit(): pass\ndef _tick(): pass\n"
     "def __getattr__(name):\n    return (lambda *a, **k: None) if name == '_key' else None\n",
     REFERENCED + [("Error", "'gta._key' does not exist")]),
    ("_init not callable", None, "_init = 3\ndef _exit(): pass\ndef _tick(): pass\ndef _key(): pass\n",
     REFERENCED + [("Error", "Init function is not callable")]),
    ("_init raises", None,
     "from probe import note\ndef _init(): raise ValueError('no start')\n"
     "def _exit(): note('exit')\ndef _tick(): note('tick')\ndef _key(*a, **k): note('key')\n",
     REFERENCED + ["Calling gta._init()", ("Exception", "ValueError: no start")]),
]


def start_attempts(run):
    """For each "Py3kInitialize called", the entries up to the next "Entering main loop" or turn."""
    attempts, current = [], None
    for entry in run.log:
        if entry.message == "Py3kInitialize called":
            current = []
            attempts.append(current)
            continue
        if current is None:
            continue
        if entry.level == "Debug" and entry.message in ("Entering main loop", "Detaching", "Py3kFinalize called"):
            current = None
            continue
        current.append(entry)
    return attempts


def after_gil(attempt):
    texts = [entry.message for entry in attempt]
    at = texts.index("Initialising and acquiring GIL")
    return attempt[at + 1:]


def shape(entry):
    if entry.level == "Exception":
        return ("Exception", entry.message.rstrip("\n").split("\n")[-1])
    return entry.message if entry.level == "Debug" else (entry.level, entry.message)


def same(actual, expected):
    """Entry shapes, an expected pattern matching the whole last line of a traceback."""
    if len(actual) != len(expected):
        return False
    for got, want in zip(actual, expected):
        if isinstance(want, tuple) and isinstance(want[1], re.Pattern):
            if got[0] != want[0] or not want[1].fullmatch(got[1]):
                return False
        elif got != want:
            return False
    return True


@pytest.mark.parametrize("name, sitecustomize, package, expected", FAILURES, ids=[row[0] for row in FAILURES])
def test_failed_start(game_dir, tmp_path, clean, name, sitecustomize, package, expected):
    env = {}
    if sitecustomize is not None:
        site = tmp_path / "site"
        site.mkdir()
        (site / "sitecustomize.py").write_text(sitecustomize)
        env["PYTHONPATH"] = str(site)
    if package is not None:
        write_package(game_dir, package)
    else:
        (game_dir / "python").mkdir()
    # A key event while stopped, then Ctrl+F12, which tries the whole start again.
    keys = [(2, "down", "A"), (2, "up", "A"),
            (3, "down", "CTRL"), (3, "down", "F12"), (3, "up", "F12"), (3, "up", "CTRL")]
    run = run_game(game_dir, 5, keys=keys, env=env)
    clean(run)
    messages = run.messages()
    assert messages[:6] == FIRST_RUN + STOPPED
    attempts = start_attempts(run)
    assert len(attempts) == 2, run.log_text
    for attempt in attempts:
        assert same([shape(entry) for entry in after_gil(attempt)], expected), run.log_text
    # Nothing more than the failure: no "Releasing GIL", and the loop runs on.
    assert messages.count("Entering main loop") == 1
    assert "Releasing GIL" not in messages
    # Stopped: ticks and key events do nothing, and detach only finds it so.
    assert messages[-3:] == ["Detaching"] + STOPPED
    assert run.noted("tick") == [] and run.noted("key") == [] and run.noted("exit") == []


# __del__ runs while Py_Finalize tears the modules down, so it uses nothing
# that a module holds.
FINALIZERS = '''
import os
from probe import NOTES, note
class Noted:
    def __init__(self, name): self.name = name
    def __call__(self, *args, **kwargs): note("called", name=self.name)
    def __del__(self, write=os.write, fd=os.open(NOTES, os.O_WRONLY | os.O_APPEND | os.O_CREAT)):
        write(fd, ('{"kind": "collected", "name": "%s"}\\n' % self.name).encode())
def _init(): pass
_exit = Noted("exit")
_tick = Noted("tick")
'''


def test_entry_points_of_a_failed_start_are_released_with_its_interpreter(game_dir, clean):
    # _exit and _tick were referenced before _key was found missing.
    write_package(game_dir, FINALIZERS)
    keys = [(2, "down", "CTRL"), (2, "down", "F12"), (2, "up", "F12"), (2, "up", "CTRL")]
    run = run_game(game_dir, 3, keys=keys)
    clean(run)
    assert run.messages().count("'gta._key' does not exist") == 2
    assert run.noted("called") == []
    collected = [note["name"] for note in run.noted("collected")]
    assert sorted(collected) == ["exit", "exit", "tick", "tick"]
