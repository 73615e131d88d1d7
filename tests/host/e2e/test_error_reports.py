"""Python exceptions in the log: tracebacks exactly as Python formats them."""
import textwrap

import pytest

from hostgame import STOP, run_game, write_package


def cut_at_nul(text):
    return text.split("\0")[0]


def escape_surrogates(text):
    return text.encode("utf-8", "backslashreplace").decode("utf-8")


RAISES = [
    # name, statements that raise inside _tick, how the logged text derives from Python's own
    ("chained by from", "raise ValueError('outer') from KeyError('inner')", str),
    ("chained while handling", "try:\n    {}['missing']\nexcept KeyError:\n    raise RuntimeError('while handling')",
     str),
    ("non-ASCII text", "raise ValueError('naïve – Ærø 日本語 🎮')", str),
    ("line breaks in the message", "raise ValueError('line one\\nline two')", str),
    ("a NUL cuts the message", "raise ValueError('before\\x00after')", cut_at_nul),
    ("lone surrogates are escaped", "raise ValueError('name \\udc80\\udcff')", escape_surrogates),
    ("deep call chain", "def down(n):\n    if n == 0:\n        raise IndexError('bottom')\n    down(n - 1)\ndown(5)",
     str),
]

RAISING_TICK = '''
import traceback
from probe import note
def _init(): pass
def _tick():
    try:
{body}
    except BaseException as error:
        note("expected", text="".join(traceback.format_exception(error)))
        raise
def _key(*args, **kwargs): pass
def _exit(): pass
'''


@pytest.mark.parametrize("name, body, logged", RAISES, ids=[row[0] for row in RAISES])
def test_traceback_text(game_dir, clean, name, body, logged):
    write_package(game_dir, RAISING_TICK.format(body=textwrap.indent(body, " " * 8)))
    run = run_game(game_dir, 3)
    clean(run)
    expected = [logged(note["text"]) for note in run.noted("expected")]
    assert len(expected) == 3
    assert run.tracebacks() == expected
    assert all("Traceback (most recent call last):\n" in text for text in expected)


def test_a_traceback_ends_in_an_empty_line(game_dir, clean):
    write_package(game_dir, RAISING_TICK.format(body="        raise ValueError('x')"))
    run = run_game(game_dir, 1)
    clean(run)
    lines = run.log_text.split("\n")
    at = next(i for i, line in enumerate(lines) if line.endswith("Exception: Traceback (most recent call last):"))
    end = next(i for i in range(at, len(lines)) if lines[i] == "ValueError: x")
    assert lines[end + 1] == ""
    assert lines[end + 2].endswith("Debug: Detaching")


def test_stop_goes_on_after_exit_raises(game_dir, clean):
    write_package(game_dir, '''
        def _init(): pass
        def _tick(): pass
        def _key(*args, **kwargs): pass
        def _exit(): raise RuntimeError("cannot leave")
    ''')
    run = run_game(game_dir, 1)
    clean(run)
    tail = [(e.level, e.message.rstrip("\n").split("\n")[-1]) for e in run.log][-7:]
    assert tail == [("Debug", "Py3kFinalize called"), ("Debug", "Finalising"), ("Debug", "Acquiring GIL"),
                    ("Debug", "Calling gta._exit()"), ("Exception", "RuntimeError: cannot leave"),
                    ("Debug", "Finalising"), ("Debug", "Finalised")]


@pytest.mark.parametrize("entry, error", [
    ("_tick", "Tick function is not callable"),
    ("_exit", "Exit function is not callable"),
])
def test_entry_point_that_is_not_callable(game_dir, clean, entry, error):
    source = {"_init": "def _init(): pass", "_tick": "def _tick(): pass",
              "_key": "def _key(*args, **kwargs): pass", "_exit": "def _exit(): pass"}
    source[entry] = f"{entry} = 42"
    write_package(game_dir, "\n".join(source.values()) + "\n")
    keys = [(3, "down", "CTRL"), (3, "down", "F12"), (3, "up", "F12"), (3, "up", "CTRL")]
    run = run_game(game_dir, 4, keys=keys)
    clean(run)
    errors = run.debug_and_errors().count(("Error", error))
    if entry == "_tick":
        assert errors == 3     # frames 1, 2 and 4; frame 3 reloads
    else:
        assert errors == 2     # the reload and the detach
        assert run.messages()[-3:] == ["Exit function is not callable", "Finalising", "Finalised"]


SABOTAGE = [
    # name, what _tick does to the traceback module before it raises, the Error line
    ("traceback cannot be imported", "sys.modules['traceback'] = None", "Could not import 'traceback' module"),
    ("format_exception raises", "traceback.format_exception = refuse",
     "Invoking traceback.format_exception failed"),
    ("format_exception gives no text", "traceback.format_exception = lambda *a: [1, 2]",
     "Joining traceback list failed"),
]

SABOTAGING_TICK = '''
import sys, traceback
from probe import note
original = traceback.format_exception
def refuse(*args):
    raise OSError("no formatting today")
def _init(): pass
def _tick():
    import probe
    frame = probe.frames = getattr(probe, "frames", 0) + 1
    if frame == 2:
        {sabotage}
        raise ValueError("lost")
    sys.modules["traceback"] = traceback
    traceback.format_exception = original
    note("tick", frame=frame)
    if frame == 4:
        raise ValueError("reported")
def _key(*args, **kwargs): pass
def _exit(): pass
'''


@pytest.mark.parametrize("name, sabotage, error", SABOTAGE, ids=[row[0] for row in SABOTAGE])
def test_a_report_that_cannot_be_formatted(game_dir, clean, name, sabotage, error):
    write_package(game_dir, SABOTAGING_TICK.replace("{sabotage}", sabotage))
    run = run_game(game_dir, 5)
    clean(run)
    at = run.messages().index("Entering main loop")
    after = [(e.level, e.message.rstrip("\n").split("\n")[-1]) for e in run.log if e.level != "Debug"]
    # The failure is one Error line; its own exception is dropped, so the next
    # frames run normally and a later exception is reported in full.
    assert after == [("Error", error), ("Exception", "ValueError: reported")]
    assert run.messages()[at + 1:at + 2] == [error]
    assert [note["frame"] for note in run.noted("tick")] == [1, 3, 4, 5]
    assert run.messages()[-len(STOP):] == STOP
