"""Runs tolvane-game with the fixture plug-in in a temporary game folder."""
import os
import re
import subprocess

import pytest

GAME = os.environ.get("TVGAME_BIN", "")
FIXTURE = os.environ.get("TVGAME_FIXTURE", "")


class Run:
    def __init__(self, folder, completed):
        self.folder = folder
        self.returncode = completed.returncode
        self.stdout = completed.stdout
        self.stderr = completed.stderr

    @property
    def log(self):
        """The fixture's lines, or None when the plug-in never loaded."""
        path = self.folder / "fixture.log"
        return path.read_text().splitlines() if path.exists() else None

    def lines(self, kind):
        return [line for line in self.log if line.split(" ", 1)[0] == kind]

    def records(self, kind):
        """The name=value fields of each line of that kind."""
        return [fields(line) for line in self.lines(kind)]


def fields(line):
    return dict(re.findall(r"(\w+)=(\S+)", line))


@pytest.fixture
def game(tmp_path):
    if not GAME or not FIXTURE:
        pytest.skip("TVGAME_BIN and TVGAME_FIXTURE name the game and the fixture plug-in")

    def run(*args, keys=None, env=None, plugin=FIXTURE, timeout=60):
        if keys is not None:
            (tmp_path / "keys.txt").write_text(keys)
        command = [GAME, "--dir", str(tmp_path)]
        if plugin is not None:
            command += ["--plugin", plugin]
        command += [str(a) for a in args]
        completed = subprocess.run(command, capture_output=True, text=True, timeout=timeout, cwd=tmp_path,
                                   env={**os.environ, **(env or {})})
        return Run(tmp_path, completed)

    run.folder = tmp_path
    return run
