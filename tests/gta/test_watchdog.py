"""A script stuck in one turn is interrupted, and the game goes on."""
import importlib
import time

import pytest

from conftest import messages

STUCK = {
    # where the endless loop is: (script text, handler named in the note)
    "on_tick": ("def on_tick():\n    while True:\n        pass\n", "on_tick"),
    "on_key": ("def on_key(event):\n    while True:\n        pass\n", "on_key"),
    "on_start": ("def on_start():\n    while True:\n        pass\n", "on_start"),
    "import": ("while True:\n    pass\n", "loading"),
    "coroutine": ("import gta\nasync def spin():\n    while True:\n        pass\n"
                  "def on_start():\n    gta.start(spin())\n", "coroutine spin"),
    "swallowing": ("def on_tick():\n    while True:\n        try:\n            time.sleep(0.01)\n"
                   "        except Exception:\n            pass\n", "on_tick"),
}


@pytest.mark.parametrize("case", sorted(STUCK))
def test_a_stuck_script_is_interrupted_and_stopped(game, case):
    text, what = STUCK[case]
    game.script("a.py", "ticks = []\ndef on_tick(): ticks.append(1)\n")
    game.script("stuck.py", "import time\n" + text)
    started = time.monotonic()
    gta = game.start()
    gta._key(0x41, True, alt=False, ctrl=False, shift=False)
    raised = game.tick(3)
    elapsed = time.monotonic() - started
    [group] = raised
    [(kind, _, notes)] = messages(group)
    assert kind == "ScriptTimeout"
    assert notes[-1].startswith("script 'stuck' (")
    assert "ran for more than 0.5 s in one turn (%s) and was interrupted" % what in notes[-1]
    # The traceback shows where the loop was.
    tb = group.exceptions[0].__traceback__
    while tb.tb_next:
        tb = tb.tb_next
    assert tb.tb_frame.f_code.co_filename.endswith("stuck.py")
    assert 0.5 <= elapsed < 5.0
    assert game.module("a").ticks == [1, 1, 1]
    assert [s.name for s in gta._runtime.scripts if s.running] == ["a"]


# Turns that end by themselves after the bound, where no timer interrupts them:
# (script text, what the note names).
RETURNS_LATE = {
    "on_tick": ("def on_tick():\n    time.sleep(0.6)\n", "on_tick"),
    "on_key": ("def on_key(event):\n    time.sleep(0.6)\n", "on_key"),
    "on_start": ("def on_start():\n    time.sleep(0.6)\n", "on_start"),
    "coroutine step": ("import gta\nasync def job():\n    time.sleep(0.6)\n    await gta.wait(0)\n"
                       "def on_start():\n    gta.start(job())\n", "coroutine job"),
    "coroutine's last step": ("import gta\nasync def job():\n    await gta.wait(0)\n    time.sleep(0.6)\n"
                              "def on_start():\n    gta.start(job())\n", "coroutine job"),
}


@pytest.mark.parametrize("case", sorted(RETURNS_LATE))
def test_a_turn_that_returns_after_the_bound_stops_its_script(game, case):
    text, what = RETURNS_LATE[case]
    game.script("a.py", "ticks = []\ndef on_tick(): ticks.append(1)\n")
    game.script("late.py", "import time\n" + text)
    gta = game.load()
    importlib.import_module("_gta_turns").timer = False       # the runtime's own check alone
    gta._init()
    gta._key(0x41, True, alt=False, ctrl=False, shift=False)
    raised = game.tick(3)
    [group] = raised
    [(kind, message, notes)] = messages(group)
    assert kind == "ScriptTimeout"
    took = float(message.removeprefix("the turn returned after ").removesuffix(" s"))
    assert 0.6 <= took < 5.0
    assert "ran for more than 0.5 s in one turn (%s) and was stopped" % what in notes[-1]
    assert game.module("a").ticks == [1, 1, 1]
    assert [s.name for s in gta._runtime.scripts if s.running] == ["a"]


def test_a_fast_script_is_never_interrupted(game):
    # Many short turns of the same script add up to far more than the bound.
    game.script("busy.py", "import time\ndef on_tick():\n    time.sleep(0.01)\n")
    game.start()
    assert game.tick(80) == []


BOUNDS = [("0.25", 0.25), ("3", 3.0), ("", 5.0), ("zero", 5.0), ("-1", 5.0), ("0", 5.0)]


@pytest.mark.parametrize("text, bound", BOUNDS)
def test_the_bound_is_five_seconds_unless_a_test_shortens_it(game, monkeypatch, text, bound):
    monkeypatch.setenv("TOLVANE_WATCHDOG_SECONDS", text)
    gta = game.start()
    assert gta.WATCHDOG_SECONDS == 5.0
    assert gta._runtime.watchdog.bound == bound
