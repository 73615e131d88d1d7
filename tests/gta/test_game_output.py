"""Output, errors and silent mistakes through the simulated game: every line
in the log, marked by its script; failures briefly on screen; mistakes that
raise nothing reported once per script."""
import re

import pytest

_LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d @\d+ (Debug|Error|Exception): ")


def log_lines(log, marker):
    """The messages of the log's lines that start with a marker."""
    out = []
    for line in log.splitlines():
        prefix = _LOG_LINE.match(line)
        if prefix and line[prefix.end():].startswith(marker):
            out.append(line[prefix.end() + len(marker):])
    return out


def test_prints_and_errors_of_each_script_are_lines_of_the_log(game_folder):
    game_folder.script("alpha.py", """
        import sys
        def on_start():
            print("alpha says", 1, "and", 2)
            print("two\\nlines")
            sys.stdout.write("no line end yet; ")
            sys.stdout.write("now it ends\\n")
            print("to stderr", file=sys.stderr)
    """)
    game_folder.script("beta.py", """
        import threading
        def on_start():
            print("beta in its start")
            thread = threading.Thread(target=lambda: print("beta from a thread"))
            thread.start()
            thread.join()
    """)
    result = game_folder.run(5)
    assert result.status == 0, result.stderr
    assert log_lines(result.log, "[alpha] ") == ["alpha says 1 and 2", "two", "lines",
                                                 "no line end yet; now it ends"]
    assert log_lines(result.log, "[alpha stderr] ") == ["to stderr"]
    assert log_lines(result.log, "[beta] ") == ["beta in its start", "beta from a thread"]
    assert log_lines(result.log, "[gta] ")[0] == "gta: 2 of 2 scripts loaded: alpha, beta"
    assert "alpha says 1 and 2" in result.stdout                  # the terminal still gets them


def test_a_flood_of_prints_keeps_every_log_line_whole(game_folder):
    game_folder.script("flood.py", """
        import threading
        frame = 0
        def from_thread():
            for i in range(10000):
                print("thread line %05d " % i + "y" * 40)
        thread = threading.Thread(target=from_thread)
        def on_tick():
            global frame
            frame += 1
            if frame == 1:
                thread.start()          # prints while the frames print
            if frame <= 3:
                for i in range(10000):
                    print("flood %d line %05d " % (frame, i) + "x" * 40)
        def on_stop():
            thread.join()
    """)
    game_folder.script("witness.py", """
        ticks = 0
        def on_tick():
            global ticks
            ticks += 1
            if ticks % 10 == 0:
                print("witness", ticks)
    """)
    # 10,000 lines take about 0.1 s: the watchdog's bound must not cut them short on a busy machine.
    result = game_folder.run(30, watchdog="20")
    assert result.status == 0, result.stderr
    flood = log_lines(result.log, "[flood] ")
    assert len(flood) == 40000
    assert sorted(flood) == sorted(["flood %d line %05d " % (f, i) + "x" * 40 for f in (1, 2, 3) for i in range(10000)]
                                   + ["thread line %05d " % i + "y" * 40 for i in range(10000)])
    assert result.exceptions() == []
    assert all(_LOG_LINE.match(line) for line in result.log.splitlines())   # nothing torn or run together
    assert log_lines(result.log, "[witness] ")[-1] == "witness 30"


def test_a_failure_shows_on_screen_with_its_script_and_last_line(game_folder):
    for i in range(6):
        game_folder.script("bad%d.py" % i, """
            def on_tick():
                raise ValueError("bad number %d")
        """ % i)
    result = game_folder.run(10)
    assert result.status == 0, result.stderr
    frame = re.findall(r"^\[frame 5\] text \([\d.]+, [\d.]+\): (.*)$", result.stdout, re.M)
    assert frame[0] == "2 more failures (see tolvane.wrapper.log)"   # a storm is one counted line
    assert frame[1:] == ["bad%d: on_tick: ValueError: bad number %d" % (i, i) for i in range(2, 6)]
    assert len(result.exceptions()) == 1                            # the log has every traceback


BUDGET = [
    # name,          script,                                                     keys,           phrase
    ("slow key", "import time\ndef on_key(event):\n    if event.down:\n        time.sleep(0.08)\n",
     "5 down A\n5 up A\n8 down A\n8 up A\n", r"script 'slow' took \d+ ms in one turn \(on_key\), over the frame budget"),
    ("slow tick", "import time\ndef on_tick():\n    time.sleep(0.07)\n", "",
     r"script 'slow' (took \d+ ms|ran for more than \d+ ms) in one turn"),
    ("overruns", "import time\ndef on_tick():\n    time.sleep(0.07)\n", "",
     r"script 'slow' overran the frame budget of 50 ms in 5 sampled frames in a row"),
    ("unawaited", "import gta\nasync def job():\n    await gta.wait(0)\ndef on_tick():\n    job()\n", "",
     r"script 'slow' created a coroutine and never awaited it \(coroutine 'job' was never awaited, at "
     r".*/python/scripts/slow\.py:5\)"),
]


@pytest.mark.parametrize("name, text, keys, phrase", BUDGET, ids=[b[0] for b in BUDGET])
def test_a_mistake_that_raises_nothing_is_reported_once(game_folder, name, text, keys, phrase):
    game_folder.script("slow.py", text)
    result = game_folder.run(20, keys=keys)
    assert result.status == 0, result.stderr
    said = [line for line in log_lines(result.log, "[gta] gta: ") if re.search(phrase, line)]
    assert len(said) == 1, log_lines(result.log, "[gta] ")
    assert result.exceptions() == []
    # ...and briefly on screen, with the script's name.
    assert re.search(r"^\[frame \d+\] text \([\d.]+, [\d.]+\): slow: ", result.stdout, re.M)


# A slow turn between two of the same kind: (slow script, fast script). The
# slow one is slow once, in frame {at}: the first frame's turns are timed one
# by one, those of the frames after it only as the watchdog times them.
NEIGHBOURS = [
    ("on_tick", "import time\nticks = 0\ndef on_tick():\n    global ticks\n    ticks += 1\n"
     "    if ticks == {at}:\n        time.sleep(0.07)\n", "def on_tick():\n    pass\n"),
    ("coroutine", "import gta, time\nasync def job():\n    steps = 0\n    while True:\n        steps += 1\n"
     "        if steps == {at}:\n            time.sleep(0.07)\n        await gta.wait(0)\n"
     "def on_start():\n    gta.start(job())\n",
     "import gta\nasync def job():\n    while True:\n        await gta.wait(0)\n"
     "def on_start():\n    gta.start(job())\n"),
]


@pytest.mark.parametrize("at", [1, 5], ids=["first frame", "fifth frame"])
@pytest.mark.parametrize("kind, slow, fast", NEIGHBOURS, ids=[n[0] for n in NEIGHBOURS])
def test_a_slow_turn_is_told_of_its_own_script_not_of_its_neighbours(game_folder, kind, slow, fast, at):
    # Each turn of a frame is timed from the end of the turn before it.
    game_folder.script("a_fast.py", fast)
    game_folder.script("b_slow.py", slow.format(at=at))
    game_folder.script("c_fast.py", fast)
    result = game_folder.run(12)
    assert result.status == 0, result.stderr
    said = log_lines(result.log, "[gta] gta: ")
    assert [line for line in said if re.search(r"script 'b_slow' took \d+ ms in one turn", line)], said
    assert not [line for line in said if "_fast'" in line], said
    assert result.exceptions() == []


def test_a_timeout_shows_on_screen_with_its_script(game_folder):
    game_folder.script("endless.py", "def on_tick():\n    while True:\n        pass\n")
    result = game_folder.run(5, watchdog="0.3")
    assert result.status == 0, result.stderr
    shown = re.findall(r"^\[frame 3\] text \([\d.]+, [\d.]+\): (.*)$", result.stdout, re.M)
    assert shown == ["endless: ran too long in one turn (on_tick) and was interrupted"]
    assert "ScriptTimeout" in result.exceptions()[0]


def test_failures_show_below_an_open_console(game_folder):
    game_folder.script("bad.py", "def on_tick():\n    raise ValueError('under the console')\n")
    result = game_folder.run(6, keys="2 down F4\n2 up F4\n")
    assert result.status == 0, result.stderr
    where = {int(frame): float(y) for frame, y in re.findall(
        r"^\[frame (\d)\] text \(0\.2\d, ([\d.]+)\): bad: on_tick: ValueError: under the console$", result.stdout, re.M)}
    assert where[1] < 0.05 and where[4] > 0.4                  # at the top, then below the console
