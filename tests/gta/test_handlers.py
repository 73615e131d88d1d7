"""on_start, on_tick, on_key and on_stop, and what a failing handler does."""
import pytest

from conftest import messages

RECORDER = """
events = []
def on_start(): events.append("start")
def on_tick(): events.append("tick")
def on_key(event): events.append(event)
def on_stop(): events.append("stop")
"""


def test_handlers_run_in_their_order(game):
    game.script("a.py", RECORDER)
    gta = game.start()
    events = game.module("a").events
    assert events == ["start"]
    game.tick(2)
    gta._key(0x41, True, alt=False, ctrl=False, shift=False)
    assert events == ["start", "tick", "tick"]          # a key waits for the next frame
    game.tick()
    assert game.stop() is None
    key = events[3]
    assert events[:3] == ["start", "tick", "tick"] and events[4:] == ["tick", "stop"]
    assert (key.key, key.down, key.alt, key.ctrl, key.shift) == (gta.Keys.A, True, False, False, False)


def test_key_events_reach_every_script_in_order_at_the_next_frame(game):
    game.script("a.py", RECORDER)
    game.script("b.py", RECORDER)
    gta = game.start()
    gta._key(0x70, True, alt=True, ctrl=False, shift=True)
    gta._key(0x70, False, alt=False, ctrl=False, shift=False)
    gta._key(0x1234, True, alt=False, ctrl=True, shift=False)
    game.tick()
    for name in ("a", "b"):
        keys = [(e.key, e.down, e.alt, e.ctrl, e.shift) for e in game.module(name).events if not isinstance(e, str)]
        assert keys == [(gta.Keys.F1, True, True, False, True), (gta.Keys.F1, False, False, False, False),
                        (0x1234, True, False, True, False)]


def test_a_key_storm_is_bounded_and_the_loss_is_told(game, capsys):
    game.script("a.py", RECORDER)
    gta = game.start()
    limit = gta.runtime.MAX_PENDING_KEYS
    for i in range(limit + 10):
        gta._key(0x41 + i % 26, i % 2 == 0, alt=False, ctrl=False, shift=False)
    game.tick()
    keys = [e for e in game.module("a").events if not isinstance(e, str)]
    assert len(keys) == limit
    assert keys[-1].key == 0x41 + (limit + 9) % 26          # the newest are kept
    assert "10 key events dropped" in capsys.readouterr().out


FAILING_HANDLERS = ["on_start", "on_tick", "on_key", "on_stop"]


@pytest.mark.parametrize("handler", FAILING_HANDLERS)
def test_an_exception_in_a_handler_stops_that_script_only(game, capsys, handler):
    bad = RECORDER + "def %s(*args):\n    events.append('fail')\n    raise ValueError('broken %s')\n" % (handler, handler)
    game.script("a.py", RECORDER)
    game.script("bad.py", bad)
    game.script("c.py", RECORDER)
    gta = game.start()
    gta._key(0x41, True, alt=False, ctrl=False, shift=False)
    raised = game.tick(3)
    stop_group = game.stop()
    groups = raised + ([stop_group] if stop_group else [])
    failures = [m for g in groups for m in messages(g)]
    assert len(failures) == 1                                  # reported exactly once
    [(kind, text, notes)] = failures
    assert (kind, text) == ("ValueError", "broken " + handler)
    assert notes[-1].startswith("in %s of script 'bad' (" % handler)
    bad_events = game.module("bad").events
    assert bad_events.count("fail") == 1
    if handler != "on_stop":
        assert "tick" not in bad_events[bad_events.index("fail"):]   # stopped: no more ticks
        assert bad_events[-1] == "stop"                               # but it may clean up
        assert notes[-1].endswith("; the script is stopped")
    for name in ("a", "c"):
        events = game.module(name).events
        assert events.count("tick") == 3 and events[-1] == "stop"
    assert "script 'bad' failed in %s: ValueError" % handler in capsys.readouterr().out


def test_failures_of_one_frame_come_in_one_group(game):
    game.script("x.py", "def on_tick(): 1/0\n")
    game.script("y.py", "def on_tick(): [][1]\n")
    game.start()
    [group] = game.tick(2)
    assert str(group) == "2 script failures; the other scripts keep running (2 sub-exceptions)"
    assert [k for k, _, _ in messages(group)] == ["ZeroDivisionError", "IndexError"]


def test_a_handler_traceback_starts_in_the_script(game):
    game.script("s.py", "def helper():\n    raise RuntimeError('deep')\n\ndef on_tick():\n    helper()\n")
    game.start()
    [group] = game.tick()
    tb = group.exceptions[0].__traceback__
    lines = []
    while tb:
        lines.append(tb.tb_lineno)
        assert tb.tb_frame.f_code.co_filename.endswith("s.py")
        tb = tb.tb_next
    assert lines == [5, 2]


def test_sys_exit_in_a_handler_stops_the_script_quietly(game, capsys):
    game.script("s.py", RECORDER + "def on_tick():\n    events.append('tick')\n    raise SystemExit\n")
    game.start()
    assert game.tick(3) == []
    assert game.module("s").events == ["start", "tick", "stop"]
    assert "script 's' exited (on_tick)" in capsys.readouterr().out


def test_a_chained_exception_keeps_its_chain(game):
    game.script("s.py", """
        def on_tick():
            try:
                {}['key']
            except KeyError as e:
                raise RuntimeError('lookup failed') from e
    """)
    game.start()
    [group] = game.tick()
    error = group.exceptions[0]
    assert isinstance(error.__cause__, KeyError)


def test_exit_stops_every_script_even_when_stop_handlers_fail(game):
    game.script("a.py", "def on_stop(): 1/0\n")
    game.script("b.py", RECORDER)
    game.start()
    group = game.stop()
    assert [k for k, _, _ in messages(group)] == ["ZeroDivisionError"]
    assert str(group).startswith("1 script failure; all scripts have stopped")
    assert game.module("b").events[-1] == "stop"
    assert game.gta._tick() is None       # nothing runs after the stop
