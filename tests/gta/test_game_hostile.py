"""Hostile scripts in the simulated game: each runs beside the witness,
whose ticks must go on, and the game reaches its last frame and exits."""
import re

from gamerun import RELOAD, STOP, WITNESS, witness_counts


def _events(frame, count):
    return "".join("%d %s A\n" % (frame, "down" if i % 2 == 0 else "up") for i in range(count))


def test_every_dropped_key_event_is_counted_with_its_reason(game_folder):
    game_folder.script("keys.py", """
        seen = 0
        def on_key(event):
            global seen
            seen += 1
        def on_stop():
            print("keys seen: %d" % seen, flush=True)
    """)
    game_folder.script("witness.py", WITNESS)
    # Frame 3 overflows the queue and reloads before the events are handed
    # out; frame 30 overflows it again and stops. Each chord adds three events.
    keys = _events(3, 1500) + RELOAD.format(3) + _events(6, 10) + _events(30, 1100) + STOP.format(30)
    result = game_folder.run(35, keys=keys)
    assert result.status == 0, result.stderr
    full = [int(n) for n in re.findall(r"gta: (\d+) key events dropped: the scripts fell more than 1024 "
                                       r"events behind", result.stdout)]
    stopped = [int(n) for n in re.findall(r"gta: (\d+) key events dropped: the scripts stopped before the "
                                          r"next frame", result.stdout)]
    seen = [int(n) for n in re.findall(r"keys seen: (\d+)", result.stdout)]
    assert (full, stopped, seen) == ([479, 79], [1024, 1024], [0, 10]), result.stdout
    assert sum(full + stopped + seen) == 1503 + 10 + 1103
    assert witness_counts(result.stdout) == [10, 20]
