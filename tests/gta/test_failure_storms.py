"""Many failures at once, through the simulated game: every failing script's
traceback reaches the log, and a script that fails the same way again and
again is counted instead of flooding it."""
import re

from gamerun import WITNESS, witness_counts

SCRIPTS = 120
BAD = """
    def on_tick():
        raise RuntimeError("boom {0:03d}")
"""
# Starts the flaky script again every frame, as the console's start() does.
KEEPER = """
    import gta
    def on_tick():
        gta._runtime.reloader.start("flaky")
"""
FLAKY = """
    def on_tick():
        1 / 0
"""


def test_every_one_of_many_failures_in_one_frame_reaches_the_log(game_folder):
    for number in range(SCRIPTS):
        game_folder.script("bad%03d.py" % number, BAD.format(number))
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(30)
    assert result.status == 0, result.stderr
    [entry] = result.exceptions()
    assert "more exceptions" not in entry
    assert sorted(set(re.findall(r"RuntimeError: boom (\d{3})", entry))) == ["%03d" % n for n in range(SCRIPTS)]
    assert sorted(set(re.findall(r"script 'bad(\d{3})'", entry))) == ["%03d" % n for n in range(SCRIPTS)]
    assert witness_counts(result.stdout)[-1] >= 20


def test_a_script_failing_every_frame_is_counted_not_logged_each_time(game_folder):
    frames = 1000
    game_folder.script("flaky.py", FLAKY)
    game_folder.script("keeper.py", KEEPER)
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(frames, timeout=240)
    assert result.status == 0, result.stderr
    entries = [e for e in result.exceptions() if "script 'flaky'" in e]
    assert 1 <= len(entries) <= 3, result.log[-3000:]
    assert all("ZeroDivisionError: division by zero" in e for e in entries)
    # The package's own lines reach the log and the game's terminal alike.
    counted = [int(n) for n in re.findall(r"script 'flaky' failed the same way (\d+) more times", result.stdout)]
    assert counted == sorted(counted) and len(counted) >= 5, counted
    # Every failure is either logged whole or counted; a start made in one
    # frame fails in the next, so there is one every other frame.
    [total] = [int(n) for n in re.findall(r"failed the same way (\d+) more times in all", result.stdout)]
    assert total >= counted[-1] and len(entries) + total >= frames // 2 - 5
    assert witness_counts(result.stdout)[-1] >= frames - 10
