"""Runs the simulated game on a game folder of a test's own: the staged gta
package and companion module, the test's scripts and key script."""
import os
import re
import shutil
import subprocess
import textwrap

GAME = os.environ.get("TOLVANE_GAME_EXE")
STAGED = os.environ.get("TOLVANE_GAME_PYTHON")
_PREFIX = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d @\d+ (\w+): ")


def write_script(scripts, name, text):
    """Writes scripts/NAME (a file, or NAME/__init__.py for a folder NAME/)."""
    path = os.path.join(scripts, name)
    if name.endswith("/"):
        os.makedirs(path)
        path = os.path.join(path, "__init__.py")
    with open(path, "w") as f:
        f.write(textwrap.dedent(text))
    return path


class Result:
    def __init__(self, run, log):
        self.status = run.returncode
        self.stdout = run.stdout
        self.stderr = run.stderr
        self.log = log

    def exceptions(self):
        """The Exception entries of the log, each as its whole text."""
        entries, current = [], None
        for line in self.log.splitlines():
            prefixed = _PREFIX.match(line)
            if prefixed:
                current = [line[prefixed.end():]] if prefixed.group(1) == "Exception" else None
                if current is not None:
                    entries.append(current)
            elif current is not None:
                current.append(line)
        return ["\n".join(e).rstrip("\n") for e in entries]


class GameFolder:
    def __init__(self, root):
        self.root = root
        self.python = os.path.join(root, "python")
        self.scripts = os.path.join(self.python, "scripts")
        shutil.copytree(STAGED, self.python, ignore=shutil.ignore_patterns("__pycache__", "scripts"))
        os.makedirs(self.scripts)

    def script(self, name, text):
        write_script(self.scripts, name, text)

    def run(self, frames, keys="", storm=0, watchdog="0.5", timeout=120, extra=()):
        keys_path = os.path.join(self.root, "test.keys")
        with open(keys_path, "w") as f:
            f.write(textwrap.dedent(keys))
        command = [GAME, "--dir", self.root, "--frames", str(frames), "--fps", "0", "--keys", keys_path]
        if storm:
            command += ["--key-storm", str(storm)]
        command += list(extra)
        env = dict(os.environ, TOLVANE_WATCHDOG_SECONDS=watchdog, PYTHONDONTWRITEBYTECODE="1")
        run = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=env)
        log_path = os.path.join(self.root, "tolvane.wrapper.log")
        log = open(log_path, encoding="utf-8", errors="replace").read() if os.path.exists(log_path) else ""
        return Result(run, log)


RELOAD = """
    {0} down CTRL
    {0} down F12
    {0} up F12
    {0} up CTRL
"""
STOP = """
    {0} down CTRL
    {0} down DELETE
    {0} up DELETE
    {0} up CTRL
"""

# Ticks every frame and shows its count every ten frames: a script beside a
# faulty one, whose ticks must go on.
WITNESS = """
    from gta import ui
    ticks = 0
    def on_tick():
        global ticks
        ticks += 1
        if ticks % 10 == 0:
            ui.notify("witness %d" % ticks)
"""


def witness_counts(stdout):
    """The tick counts that the witness showed, in order."""
    return [int(n) for n in re.findall(r"notification: witness (\d+)", stdout)]
