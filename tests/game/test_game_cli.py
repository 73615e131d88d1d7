"""The game's command line: every refusal is one line on standard error and
exit status 2, before anything is loaded."""
import shutil
import subprocess

import pytest

from conftest import GAME

BAD_COMMAND_LINES = [
    # arguments,                         message on standard error
    (["--frames", "ten"],                "tolvane-game: invalid value 'ten' for --frames (a number of frames, 0 or more)"),
    (["--frames"],                       "tolvane-game: option --frames needs a value"),
    (["--fps", "-1"],                    "tolvane-game: invalid value '-1' for --fps (frames per second, 0 or more)"),
    (["--key-storm", "x"],               "tolvane-game: invalid value 'x' for --key-storm (a number of events, 0 or more)"),
    (["--game-version", "two"],          "tolvane-game: invalid value 'two' for --game-version (an integer)"),
    (["--bogus"],                        "tolvane-game: unknown option '--bogus' (try --help)"),
    (["extra"],                          "tolvane-game: unexpected argument 'extra' (try --help)"),
    (["--dir", "/nonexistent/game"],     "tolvane-game: no such directory: /nonexistent/game"),
    (["--plugin", "/nonexistent/p.asi"], "tolvane-game: no such plug-in: /nonexistent/p.asi"),
    (["--keys", "missing.txt"],          "tolvane-game: cannot read the key script missing.txt: No such file or directory"),
    (["--trace", "/nonexistent/t.json"], "tolvane-game: cannot write the trace /nonexistent/t.json: No such file or directory"),
    (["--picture", "0:p.png"],           "tolvane-game: invalid value '0:p.png' for --picture (FRAME:FILE, with a frame from 1)"),
    (["--picture", "2:p.png"],           "tolvane-game: --picture 2:p.png is after the last frame (1)"),
]


@pytest.mark.parametrize("args, message", BAD_COMMAND_LINES)
def test_bad_command_line_exits_2_with_one_line(game, args, message):
    run = game("--frames", "1", "--fps", "0", *args)
    assert run.returncode == 2
    assert run.stderr.splitlines() == [message]
    assert run.log is None


def test_plugin_that_is_not_a_library_is_refused(game):
    fake = game.folder / "fake.asi"
    fake.write_text("not a shared object\n")
    run = game("--frames", "1", plugin=str(fake))
    assert run.returncode == 2
    lines = run.stderr.splitlines()
    assert len(lines) == 1 and lines[0].startswith("tolvane-game: cannot load the plug-in: ")


def test_default_plugin_is_tolvane_asi_beside_the_game(game, tmp_path):
    # A copy of the game in a folder without tolvane.asi looks for it there.
    copy = tmp_path / "bin"
    copy.mkdir()
    shutil.copy(GAME, copy / "tolvane-game")
    completed = subprocess.run([str(copy / "tolvane-game"), "--frames", "1"], capture_output=True, text=True,
                               cwd=tmp_path, timeout=30)
    assert completed.returncode == 2
    assert completed.stderr.splitlines() == [f"tolvane-game: no such plug-in: {copy / 'tolvane.asi'}"]


MALFORMED_KEY_SCRIPTS = [
    ("1 down CTRL\n# fine so far\n\n3 down NOPE\n", "keys.txt:4: unknown key 'NOPE'"),
    ("1 down CTRL\n1 sideways A\n",                  "keys.txt:2: expected down or up, found 'sideways'"),
    ("zero down A\n",                                "keys.txt:1: bad frame number 'zero' (frames count from 1)"),
    ("2 up A please\n",                              "keys.txt:1: unexpected 'please' after the key (only alt may follow)"),
]


@pytest.mark.parametrize("text, message", MALFORMED_KEY_SCRIPTS)
def test_malformed_key_script_names_file_and_line_before_loading(game, text, message):
    run = game("--frames", "3", "--fps", "0", "--keys", "keys.txt", keys=text)
    assert run.returncode == 2
    assert run.stderr.splitlines() == ["tolvane-game: " + message]
    assert run.log is None


def test_help_prints_the_usage(game):
    run = game("--help")
    assert run.returncode == 0
    assert run.stdout.startswith("usage: tolvane-game [--dir DIR] [--plugin PATH] [--frames N]")
    assert run.log is None
