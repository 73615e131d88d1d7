"""The Windows build's outputs, and running its programs under Wine.

TOLVANE_WINDOWS_BUILD names the cross build (tools/build-windows.sh puts it in
build-windows/). Wine runs from one prefix that the test fixture prepared
(WINEPREFIX), with its messages off.
"""
import os
import re
import subprocess
import tempfile
from dataclasses import dataclass
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("TOLVANE_WINDOWS_BUILD", ROOT / "build-windows"))
BIN = BUILD / "bin"
PLUGIN = BIN / "tolvane.asi"
POINTERS = BIN / "_gta_pointers.pyd"
PROGRAMS = BUILD / "wine-tests"
PACKAGE = BUILD / "tolvane-win64.zip"
WINE = "/usr/lib/wine/wine64"
OBJDUMP = "x86_64-w64-mingw32-objdump"
LOG_NAME = "tolvane.wrapper.log"

# One line of the log, CR LF included.
LINE = re.compile(rb"^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}) @(\d+) (Debug|Error|Exception): (.*)\r$")


def scripthook_imports():
    """The table of ScriptHookV imports: {C++ name: decorated name}."""
    rows = (ROOT / "host/contract/ScriptHookVImports.tsv").read_text().splitlines()
    return dict(row.split("\t") for row in rows if row and not row.startswith("#"))


def wine_environment():
    env = {"PATH": "/usr/bin:/bin", "HOME": os.environ.get("HOME", "/root"), "WINEDEBUG": "-all"}
    env["WINEPREFIX"] = os.environ["WINEPREFIX"]
    return env


def windows_path(path):
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def run_wine(program, *args, cwd, timeout=60):
    """Output goes through files: a wineserver that the run starts keeps
    inherited pipes open for seconds after the program has ended."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run([WINE, str(program), *map(str, args)], cwd=cwd, env=wine_environment(),
                              stdin=subprocess.DEVNULL, stdout=out, stderr=err, timeout=timeout)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(done.args, done.returncode, out.read(), err.read())


@dataclass
class GameRun:
    returncode: int
    transcript: list  # the game's lines
    log_bytes: bytes

    @property
    def log(self):
        """(thread, level, message) of each log line; every line must match."""
        lines = self.log_bytes.split(b"\n")
        assert lines[-1] == b"", self.log_bytes
        entries = []
        for line in lines[:-1]:
            match = LINE.match(line)
            assert match, line
            entries.append((int(match[2]), match[3].decode(), match[4].decode()))
        return entries

    @property
    def messages(self):
        return [message for _, _, message in self.log]


def run_game(folder, *options, plugin=PLUGIN):
    """game.exe loads the plug-in from its own folder's stand-ins; the log
    lands in folder, the working directory."""
    done = run_wine(PROGRAMS / "game.exe", windows_path(plugin), *options, cwd=folder)
    log = Path(folder) / LOG_NAME
    return GameRun(done.returncode, done.stdout.decode().splitlines(),
                   log.read_bytes() if log.exists() else b"")


def objdump(path):
    return subprocess.run([OBJDUMP, "-p", str(path)], capture_output=True, text=True, check=True).stdout
