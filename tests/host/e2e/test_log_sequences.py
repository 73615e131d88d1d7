"""The log of a whole game: start, stop, restart, reload and detach."""
import os

import pytest

from hostgame import FIRST_RUN, RECORDER, START, STOP, STOPPED, matches, run_game, write_package


def chord(frame, key):
    return [(frame, "down", "CTRL"), (frame, "down", key), (frame, "up", key), (frame, "up", "CTRL")]


def test_start_stop_restart_reload_and_detach(game_dir, clean):
    write_package(game_dir, RECORDER)
    run = run_game(game_dir, 12, keys=chord(3, "DELETE") + chord(6, "F12") + chord(9, "F12"))
    clean(run)
    expected = (FIRST_RUN + STOPPED + START + ["Entering main loop"]
                + ["Stop action set", "Enforcing stop"] + STOP
                + ["Restart action set", "Reloading"] + STOPPED + START
                + ["Restart action set", "Reloading"] + STOP + START
                + ["Detaching"] + STOP)
    assert matches(run.messages(), expected), run.log_text
    assert [entry.level for entry in run.log] == ["Debug"] * len(expected)
    # Frames 1-2, 7-8 and 10-12 tick; the turns that carry out an action do not.
    kinds = [note["kind"] for note in run.notes if note["kind"] != "key"]
    assert kinds == (["init", "tick", "tick", "exit"] + ["init", "tick", "tick", "exit"]
                     + ["init", "tick", "tick", "tick", "exit"])


def test_lines_come_from_the_loading_thread_the_fiber_and_the_keyboard_thread(game_dir, clean):
    write_package(game_dir, RECORDER)
    run = run_game(game_dir, 4, keys=chord(2, "F12"))
    clean(run)
    main = run.log[0].thread
    keyboard = {entry.thread for entry in run.log if entry.message == "Restart action set"}
    # The game runs the script fiber on its main thread, which loads the library.
    assert {entry.thread for entry in run.log if entry.message != "Restart action set"} == {main}
    assert len(keyboard) == 1 and main not in keyboard


@pytest.mark.parametrize("version, name", [
    (0, "1.0.335.2_STEAM"),
    (1, "1.0.335.2_NOSTEAM"),
    (2, "1.0.350.1_STEAM"),
    (3, "1.0.350.2_NOSTEAM"),
    (4, "Unknown"),
    (-1, "Unknown"),
])
def test_game_version_names(game_dir, clean, version, name):
    write_package(game_dir, RECORDER)
    run = run_game(game_dir, 1, args=["--game-version", str(version)])
    clean(run)
    assert run.messages()[:4] == ["Attaching", "Vo3dEzeduze called", "Version: 0.9.8", "Game Version: " + name]


SEARCH_PATH = '''
import os, sys
from probe import note
def _init():
    note("init", version=sys.version, path=list(sys.path), cwd=os.getcwd(), flags=repr(sys.flags),
         site="site" in sys.modules)
def _tick(): pass
def _key(*args, **kwargs): pass
def _exit(): pass
'''


def test_version_and_search_path_are_the_interpreters(game_dir, clean):
    write_package(game_dir, SEARCH_PATH)
    reload = [(2, "down", "CTRL"), (2, "down", "F12"), (2, "up", "F12"), (2, "up", "CTRL")]
    run = run_game(game_dir, 2, keys=reload)
    clean(run)
    first, second = run.noted("init")
    messages = run.messages()
    assert messages.count("Python " + first["version"]) == 2
    path_lines = [m for m in messages if m.startswith("Path: ")]
    # The first start and the reload log the same path, the one the interpreter uses.
    assert len(path_lines) == 2 and path_lines[0] == path_lines[1]
    logged = path_lines[0][len("Path: "):].split(":")
    assert logged and all(os.path.isabs(entry) for entry in logged)
    for init in (first, second):
        # The interpreter's own search path, then the site directories, then the scripts.
        assert init["path"][:len(logged)] == logged
        assert init["path"][-1] == os.path.join(str(game_dir), "python")
    # Finding the path before the first start leaves the interpreter's settings alone.
    assert first["site"] and "no_site=0" in first["flags"] and first["flags"] == second["flags"]


def test_working_directory_leaves_the_search_path_once(game_dir, tmp_path, clean):
    # site makes sys.path unique; sitecustomize runs after that and puts the
    # working directory in twice.
    site = tmp_path / "site"
    site.mkdir()
    (site / "sitecustomize.py").write_text(
        "import os, sys\nsys.path.insert(0, os.getcwd())\nsys.path.append(os.getcwd())\n")
    write_package(game_dir, SEARCH_PATH)
    run = run_game(game_dir, 1, env={"PYTHONPATH": str(site)})
    clean(run)
    (init,) = run.noted("init")
    (path_line,) = [m for m in run.messages() if m.startswith("Path: ")]
    logged = path_line[len("Path: "):].split(":")
    assert logged[0] == str(site) and str(game_dir) not in logged
    # The first occurrence is removed, the second stays, the script folder comes last.
    assert init["path"][:len(logged)] == logged
    assert init["path"][-2:] == [str(game_dir), os.path.join(str(game_dir), "python")]
    assert init["path"].count(str(game_dir)) == 1


def test_a_second_game_start_leaves_only_its_own_lines(game_dir, clean):
    write_package(game_dir, '''
        def _init(): pass
        def _tick(): raise RuntimeError("first run")
        def _key(*args, **kwargs): pass
        def _exit(): pass
    ''')
    first = run_game(game_dir, 5)
    clean(first)
    assert len(first.tracebacks()) == 5
    write_package(game_dir, RECORDER)
    second = run_game(game_dir, 1)
    clean(second)
    expected = FIRST_RUN + STOPPED + START + ["Entering main loop", "Detaching"] + STOP
    assert matches(second.messages(), expected), second.log_text
    assert len(second.log) == len(expected)
