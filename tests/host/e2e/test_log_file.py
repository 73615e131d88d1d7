"""The log file itself: its lines, and a file that cannot be opened."""
import datetime
import os
import shutil
import stat
import subprocess

import pytest

from hostgame import LINE, LOG_NAME, RECORDER, run_game, write_package

RELOAD = [(2, "down", "CTRL"), (2, "down", "F12"), (2, "up", "F12"), (2, "up", "CTRL")]


def test_lines_are_local_time_thread_level_and_message_with_lf(game_dir, clean):
    write_package(game_dir, RECORDER)
    before = datetime.datetime.now().replace(microsecond=0)
    run = run_game(game_dir, 3, keys=RELOAD)
    after = datetime.datetime.now()
    clean(run)
    assert "\r" not in run.log_text and run.log_text.endswith("\n")
    lines = run.log_text.split("\n")[:-1]
    assert all(LINE.match(line) for line in lines), run.log_text
    for entry in run.log:
        stamp = datetime.datetime.strptime(entry.stamp, "%Y-%m-%d %H:%M:%S")
        assert before <= stamp <= after
        assert str(entry.thread) == str(int(entry.thread)) and entry.thread > 0


def drop_write_access():
    """A command prefix under which a read-only folder cannot be written, or None."""
    if os.geteuid() != 0:
        return []
    setpriv = shutil.which("setpriv")
    if setpriv is None:
        return None
    prefix = [setpriv, "--bounding-set=-dac_override,-dac_read_search,-fowner"]
    probe = subprocess.run(prefix + ["true"], capture_output=True)
    return prefix if probe.returncode == 0 else None


def check_runs_without_log(run, clean):
    clean(run)
    kinds = [note["kind"] for note in run.notes if note["kind"] != "key"]
    assert kinds == ["init", "tick", "exit", "init", "tick", "exit"]
    assert len(run.noted("key")) == 3


def test_a_read_only_folder_gets_no_log_and_the_game_runs_on(game_dir, clean):
    prefix = drop_write_access()
    if prefix is None:
        pytest.skip("cannot take away root's write access to a folder here")
    write_package(game_dir, RECORDER)
    for folder, _, files in os.walk(game_dir):
        os.chmod(folder, 0o555)
    try:
        run = run_game(game_dir, 3, keys=RELOAD, prefix=prefix)
    finally:
        for folder, _, files in os.walk(game_dir):
            os.chmod(folder, 0o755)
    check_runs_without_log(run, clean)
    assert not (game_dir / LOG_NAME).exists()


def test_a_log_name_taken_by_a_folder_gets_no_log_and_the_game_runs_on(game_dir, clean):
    write_package(game_dir, RECORDER)
    (game_dir / LOG_NAME).mkdir()
    run = run_game(game_dir, 3, keys=RELOAD)
    check_runs_without_log(run, clean)
    assert stat.S_ISDIR(os.stat(game_dir / LOG_NAME).st_mode)
    assert os.listdir(game_dir / LOG_NAME) == []
