"""A storm of key events from the keyboard thread while frames tick and reload."""
import re

from hostgame import FIRST_RUN, START, STOP, STOPPED, matches, run_game, write_package

# _key counts its calls and raises for Q, so that tracebacks from the keyboard
# thread land among the fiber's lines; the counts are noted at each stop.
STORM = '''
from probe import note
calls = {"keys": 0, "q": 0, "ticks": 0}
def _init(): note("init")
def _tick(): calls["ticks"] += 1
def _key(code, down, **kwargs):
    calls["keys"] += 1
    if code == 0x51:
        calls["q"] += 1
        raise RuntimeError("storm key Q")
def _exit(): note("exit", **calls)
'''

RELOAD_EVERY = 100
FRAMES = 1500
EVENTS = 100000
STORM_TRACEBACK = re.compile(
    r'Traceback \(most recent call last\):\n  File ".*/python/gta/__init__\.py", line \d+, in _key\n'
    r'    raise RuntimeError\("storm key Q"\)\nRuntimeError: storm key Q\n')


def test_key_storm_during_ticks_and_reloads(game_dir, clean):
    write_package(game_dir, STORM)
    keys = []
    for frame in range(RELOAD_EVERY, FRAMES, RELOAD_EVERY):
        keys += [(frame, "down", "CTRL"), (frame, "down", "F12"), (frame, "up", "F12"), (frame, "up", "CTRL")]
    # Paced, so that the storm overlaps the frames instead of following them.
    run = run_game(game_dir, FRAMES, keys=keys, args=["--key-storm", str(EVENTS), "--fps", "1000"], timeout=120)
    clean(run)
    reloads = len(keys) // 4
    messages = run.messages()
    assert messages.count("Reloading") == reloads
    assert messages.count("Releasing GIL") == reloads + 1
    assert messages.count("Finalised") == reloads + 1
    assert len(run.noted("init")) == len(run.noted("exit")) == reloads + 1
    # Between the storm's lines, the whole story of the fiber, in order.
    assert messages.count("Restart action set") == reloads
    fiber = [m for m in messages if m != "Restart action set"]
    expected = (FIRST_RUN + STOPPED + START + ["Entering main loop"] + (["Reloading"] + STOP + START) * reloads
                + ["Detaching"] + STOP)
    assert matches(fiber, expected)
    # No line lost or broken: one whole traceback per Q that _key saw.
    tracebacks = run.tracebacks()
    assert sum(note["q"] for note in run.noted("exit")) == len(tracebacks) > 0
    assert all(STORM_TRACEBACK.fullmatch(text) for text in tracebacks)
    delivered = sum(note["keys"] for note in run.noted("exit"))
    # Events during a stop or reload are dropped; the storm's letters and the chords' keys otherwise arrive.
    assert EVENTS // 2 < delivered <= EVENTS + len(keys)
    assert sum(note["ticks"] for note in run.noted("exit")) == FRAMES - reloads
