"""Faulty scripts in the simulated game: each is reported in the log, naming
the script, and the game keeps running with the other scripts."""
import re

import pytest

from gamerun import RELOAD, WITNESS, witness_counts

FRAMES = 60
# An on_tick that does something in its fifth frame.
LATER = "ticks = 0\ndef on_tick():\n    global ticks\n    ticks += 1\n    if ticks == 5:\n        {}\n"

FAULTS = [
    # name,        script bad.py,                                     keys,        log text,                                                     times
    ("syntax",     "def broken(:\n",                                   "",          "SyntaxError: ",                                               1),
    ("import",     "raise RuntimeError('import boom')\n",              "",          "RuntimeError: import boom",                                   1),
    ("on_start",   "def on_start():\n    raise RuntimeError('start boom')\n", "",   "RuntimeError: start boom",                                    1),
    ("on_tick",    "def on_tick():\n    raise RuntimeError('tick boom')\n", "",     "RuntimeError: tick boom",                                     1),
    ("on_key",     "def on_key(event):\n    raise RuntimeError('key boom')\n", "5 down A\n5 up A\n", "RuntimeError: key boom",                  1),
    ("on_stop",    "def on_stop():\n    raise RuntimeError('stop boom')\n", RELOAD.format(20), "RuntimeError: stop boom",                      2),
    ("coroutine",  "import gta\nasync def job():\n    await gta.wait(0)\n    raise RuntimeError('coroutine boom')\n"
                   "def on_start():\n    gta.start(job())\n",          "",          "RuntimeError: coroutine boom",                                1),
    ("native",     "from gta import natives\ndef on_tick():\n    natives.GET_PLAYER_PED('me')\n", "",
                                                                                    "TypeError: in method 'GET_PLAYER_PED', argument 1 of type 'Player'", 1),
    ("endless",    "def on_tick():\n    while True:\n        pass\n",   "",          "ran for more than 0.5 s in one turn (on_tick) and was interrupted", 1),
    ("recursion",  "def down(n):\n    return down(n + 1)\ndef on_tick():\n    down(0)\n", "",
                                                                                    "RecursionError: maximum recursion depth exceeded",            1),
    ("delete gta", "import gta\ndel gta.wait\n",                       "",          "AttributeError: gta.wait cannot be deleted",                  1),
    ("rebind gta", "import gta\ndef on_tick():\n    gta._tick = None\n", "",        "AttributeError: gta._tick cannot be rebound",                 1),
    # The first frame's turns are timed one by one; those of the later frames run as the watchdog times them.
    ("on_tick, later frame", LATER.format("raise RuntimeError('tick boom')"), "", "RuntimeError: tick boom",               1),
    ("endless, later frame", LATER.format("while True:\n            pass"), "", "ran for more than 0.5 s in one turn (on_tick) and was interrupted", 1),
]


@pytest.mark.parametrize("name, text, keys, expected, times", FAULTS, ids=[f[0] for f in FAULTS])
def test_a_faulty_script_is_reported_and_the_others_run_on(game_folder, name, text, keys, expected, times):
    game_folder.script("bad.py", text)
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(FRAMES, keys=keys)
    assert result.status == 0, result.stderr
    entries = result.exceptions()
    assert len(entries) == times, result.log
    for entry in entries:
        assert expected in entry
        assert 'python/scripts/bad.py", line' in entry          # the traceback shows the script's line
        assert "script 'bad'" in entry
    # The witness ticked in every frame but the first, whatever bad.py did.
    counts = witness_counts(result.stdout)
    assert counts and counts[-1] >= (FRAMES - 20 if times == 2 else FRAMES - 10), result.stdout
    assert [line for line in result.log.splitlines() if " Error: " in line] == []


def test_recursion_leaves_the_fiber_usable(game_folder):
    game_folder.script("bad.py", "def down(n):\n    return down(n + 1)\ndef on_key(event):\n    down(0)\n")
    game_folder.script("witness.py", WITNESS)
    keys = "".join("%d down A\n%d up A\n" % (f, f) for f in range(5, 40, 5))
    result = game_folder.run(FRAMES, keys=keys)
    assert result.status == 0
    [entry] = result.exceptions()       # the script stopped at the first one
    assert "RecursionError" in entry and "[Previous line repeated" in entry


THREAD = """\
import threading, time
def forever():
{}
threading.Thread(target=forever, name="forever").start()
"""
THREADS = [
    # name,       body of the thread's function,                      reported,  stdout
    ("looping",   "    while True:\n        time.sleep(0.01)",         False,     "was still running and has been ended"),
    ("blocked",   "    threading.Event().wait()",                        True,      None),
]


@pytest.mark.parametrize("name, body, reported, said", THREADS, ids=[t[0] for t in THREADS])
def test_a_script_thread_that_never_ends_does_not_hold_up_reload_or_exit(game_folder, name, body, reported, said):
    game_folder.script("bad.py", THREAD.format(body))
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(FRAMES, keys=RELOAD.format(20), timeout=60)
    assert result.status == 0, result.stderr
    assert result.log.rstrip().endswith("Finalised")
    entries = result.exceptions()
    if reported:
        assert len(entries) == 2                                  # one per interpreter
        for entry in entries:
            assert ("ScriptThreadLeft: non-daemon thread 'forever' (started by script 'bad') "
                    "did not end when the scripts stopped") in entry
    else:
        assert entries == []
        assert result.stdout.count(said) == 2
    assert "notification: witness 30" in result.stdout          # the reloaded scripts run


def test_a_key_storm_while_scripts_run(game_folder):
    game_folder.script("keys.py", """
        from gta import ui
        seen = 0
        def on_key(event):
            global seen
            seen += 1
        def on_stop():
            print("keys seen: %d" % seen, flush=True)
    """)
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(200, keys=RELOAD.format(100), storm=20000)
    assert result.status == 0, result.stderr
    assert result.exceptions() == []
    seen = [int(n) for n in re.findall(r"keys seen: (\d+)", result.stdout)]
    # On a loaded machine the storm may come after the frames: then every
    # event is among those reported as dropped at the stop.
    dropped = [int(n) for n in re.findall(r"gta: (\d+) key events? dropped: ", result.stdout)]
    assert len(seen) == 2 and sum(seen) + sum(dropped) > 0
    assert "notification: witness 100" in result.stdout
    assert "called on the keyboard thread" not in result.stderr    # no native off the fiber
