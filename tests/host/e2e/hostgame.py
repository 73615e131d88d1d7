"""Runs tolvane-game with tolvane.asi on a fixture package and reads what it left.

A fixture package is the source of python/gta/__init__.py. It reaches the
helpers below through the module `probe`, written beside it: probe.note(kind,
**data) appends one JSON line to the notes file, which lies outside the game
folder (a test may make that folder read-only).
"""
import json
import os
import re
import subprocess
import textwrap
from dataclasses import dataclass, field
from pathlib import Path

BIN = Path(os.environ.get("TOLVANE_BIN", Path(__file__).resolve().parents[3] / "build" / "bin"))
GAME = BIN / "tolvane-game"
PLUGIN = BIN / "tolvane.asi"
LOG_NAME = "tolvane.wrapper.log"

# date, time, "@", thread id, level, ": ", message
LINE = re.compile(r"^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}) @(\d+) (Debug|Error|Exception): (.*)$")

PROBE = '''
import json, os
NOTES = os.environ["TOLVANE_TEST_NOTES"]
def note(kind, **data):
    with open(NOTES, "a", encoding="utf-8") as notes:
        notes.write(json.dumps(dict(data, kind=kind)) + "\\n")
'''

# The start-up lines of a start that succeeds, "Python " and "Path: " by prefix.
START = [
    "Py3kInitialize called",
    "Creating module _gta_native",
    "Python ",
    "Path: ",
    "Initialising",
    "Initialised",
    "Initialising and acquiring GIL",
    "Importing module: gta",
    "Referencing functions",
    "Calling gta._init()",
    "Returned from gta._init()",
    "Releasing GIL",
]
STOP = [
    "Py3kFinalize called",
    "Finalising",
    "Acquiring GIL",
    "Calling gta._exit()",
    "Returned from gta._exit()",
    "Finalising",
    "Finalised",
]
STOPPED = ["Py3kFinalize called", "Not initialised"]
FIRST_RUN = ["Attaching", "Vo3dEzeduze called", "Version: 0.9.8", "Game Version: 1.0.350.1_STEAM"]

# A package that notes every call it gets.
RECORDER = '''
import sys
from probe import note
def _init():
    note("init")
def _tick():
    note("tick")
def _key(*args, **kwargs):
    note("key", args=list(args), kwargs=kwargs,
         types=[type(a).__name__ for a in args] + [type(kwargs[k]).__name__ for k in sorted(kwargs)])
def _exit():
    note("exit")
'''


@dataclass
class Entry:
    stamp: str
    thread: int
    level: str
    message: str


@dataclass
class Run:
    returncode: int
    stdout: str
    stderr: str
    log: list = field(default_factory=list)
    log_text: str = ""
    notes: list = field(default_factory=list)

    def messages(self, levels=("Debug", "Error")):
        return [entry.message for entry in self.log if entry.level in levels]

    def debug_and_errors(self):
        return [(entry.level, entry.message) for entry in self.log if entry.level != "Exception"]

    def tracebacks(self):
        return [entry.message for entry in self.log if entry.level == "Exception"]

    def noted(self, kind):
        return [note for note in self.notes if note["kind"] == kind]


def parse_log(text):
    """Entries of the log; a line without the prefix continues the entry before."""
    entries = []
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for line in lines:
        match = LINE.match(line)
        if match:
            entries.append(Entry(match[1], int(match[2]), match[3], match[4]))
        else:
            assert entries, f"the log begins with a line without prefix: {line!r}"
            entries[-1].message += "\n" + line
    return entries


def write_package(game_dir, source, files=None):
    """The fixture package `gta` in game_dir/python, plus more files by relative path."""
    package = Path(game_dir) / "python" / "gta"
    package.mkdir(parents=True, exist_ok=True)
    (package / "__init__.py").write_text(textwrap.dedent(source), encoding="utf-8")
    (Path(game_dir) / "python" / "probe.py").write_text(PROBE, encoding="utf-8")
    for name, text in (files or {}).items():
        path = Path(game_dir) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text), encoding="utf-8")


def key_script(events):
    """A key script from (frame, "down"|"up", key[, "alt"]) tuples."""
    return "".join(" ".join(str(part) for part in event) + "\n" for event in events)


def game_environment(notes, extra=None):
    env = dict(os.environ)
    env["TOLVANE_TEST_NOTES"] = str(notes)
    # The embedded interpreter is not torn down to the last byte by
    # Py_Finalize; leak reports of such processes say nothing about the host.
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.pop("PYTHONPATH", None)
    env.pop("PYTHONHOME", None)
    env.update(extra or {})
    return env


def run_game(game_dir, frames, keys=(), args=(), env=None, timeout=60, prefix=(), notes=None):
    """Runs the game in game_dir for the given frames and collects the results."""
    game_dir = Path(game_dir)
    notes = Path(notes) if notes else game_dir.parent / (game_dir.name + ".notes.jsonl")
    command = [*prefix, str(GAME), "--dir", str(game_dir), "--plugin", str(PLUGIN),
               "--frames", str(frames), "--fps", "0", *args]
    if keys:
        key_file = game_dir.parent / (game_dir.name + ".keys")
        key_file.write_text(key_script(keys))
        command += ["--keys", str(key_file)]
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout,
                          env=game_environment(notes, env), errors="replace")
    run = Run(done.returncode, done.stdout, done.stderr)
    log = game_dir / LOG_NAME
    if log.is_file():
        run.log_text = log.read_text(encoding="utf-8", errors="strict")
        run.log = parse_log(run.log_text)
    if notes.exists():
        run.notes = [json.loads(line) for line in notes.read_text(encoding="utf-8").splitlines()]
    return run


def matches(messages, expected):
    """Whether messages equal expected, entries ending in a blank matching by prefix."""
    if len(messages) != len(expected):
        return False
    return all(m.startswith(e) if e.endswith(" ") else m == e for m, e in zip(messages, expected))


def find_sequence(messages, expected, start=0):
    """Index of the first run of messages at or after start that matches expected, or -1."""
    for at in range(start, len(messages) - len(expected) + 1):
        if matches(messages[at:at + len(expected)], expected):
            return at
    return -1
