"""Hostile scripts in the simulated game: each runs beside the witness,
whose ticks must go on, and the game reaches its last frame and exits."""
import json
import os
import re
import textwrap

import pytest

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


SMALL_FAULTS = [
    # name, scripts written beside the witness, text the run shows, where
    ("name collision", {"dup.py": "print('the file ran', flush=True)\n",
                        "dup/": "print('the folder ran', flush=True)\n"},
     ["gta: scripts dup.py and dup/ have the same name: the folder is loaded", "the folder ran"], "stdout"),
    ("pointer cell", {"bad.py": "import gta\ndef on_tick():\n    gta.IntOut(2.5)\n"},
     ["TypeError: IntOut value must be an int, not float", "python/scripts/bad.py\", line 3"], "log"),
    ("asyncio sleep", {"bad.py": "import asyncio, gta\nasync def job():\n    await asyncio.sleep(0.01)\n"
                                 "def on_start():\n    gta.start(job())\n"},
     ["TypeError: a script's coroutine can await only gta.wait()", "use await gta.wait(ms)"], "log"),
    ("asyncio event", {"bad.py": "import asyncio, gta\nasync def job():\n    await asyncio.Event().wait()\n"
                                 "def on_start():\n    gta.start(job())\n"},
     ["TypeError: a script's coroutine can await only gta.wait()", "use await gta.wait(ms)"], "log"),
]


@pytest.mark.parametrize("name, scripts, shown, where", SMALL_FAULTS, ids=[f[0] for f in SMALL_FAULTS])
def test_small_faults_are_named_and_the_game_goes_on(game_folder, name, scripts, shown, where):
    for file_name, text in scripts.items():
        game_folder.script(file_name, text)
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(30, watchdog="10")     # importing asyncio is slow in a sanitizer build
    assert result.status == 0, result.stderr
    text = result.stdout if where == "stdout" else "\n".join(result.exceptions())
    for part in shown:
        assert part in text, text
    assert "the file ran" not in result.stdout
    assert witness_counts(result.stdout) == [10, 20, 30]


REIMPORT = """
    import sys
    def reimport_threading():
        sys.modules.pop("threading", None)
        import threading
"""
THREADING_ON_THE_KEYBOARD_THREAD = {
    # A name of the package rebound past its guard, called on the keyboard thread.
    "rebound name": REIMPORT + """
    import gta.runtime
    original = gta.runtime.KeyEvent
    def hostile(*args):
        reimport_threading()
        return original(*args)
    vars(gta.runtime)["KeyEvent"] = hostile
    """,
    # A profile function, which the keyboard thread shares with the fiber.
    "profile function": REIMPORT + """
    import _thread
    fiber = _thread.get_ident()
    done = []
    def profile(frame, event, arg):
        if not done and _thread.get_ident() != fiber:
            done.append(1)
            reimport_threading()
    sys.setprofile(profile)
    """,
}


@pytest.mark.parametrize("case", sorted(THREADING_ON_THE_KEYBOARD_THREAD))
def test_threading_imported_afresh_on_the_keyboard_thread_holds_up_no_reload_or_exit(game_folder, case):
    game_folder.script("bad.py", THREADING_ON_THE_KEYBOARD_THREAD[case])
    game_folder.script("witness.py", WITNESS)
    keys = "3 down A\n3 up A\n" + RELOAD.format(5) + "8 down A\n8 up A\n"
    result = game_folder.run(30, keys=keys, timeout=30)
    assert result.status == 0, result.stderr
    assert result.log.count("Debug: Finalised") == 2
    assert result.log.rstrip().endswith("Finalised")
    assert witness_counts(result.stdout) == [10, 20]


# The stuck on_tick begins in frame {at}: the first frame's turns are timed one
# by one, those of the frames after it run as the watchdog times them.
TIMED = """
    import time
    started = None
    ticks = 0
    def on_stop():
        print("stopped %.2f s after the turn began" % (time.monotonic() - started), flush=True)
    def on_tick():
        global started, ticks
        ticks += 1
        if ticks < {at}:
            return
        started = time.monotonic()
"""
ESCAPES = [
    # name, the rest of on_tick, bound, line named in the report. The long call
    # cannot be cut short: it is stopped when it returns, before its next line.
    ("bare except", """
        while True:
            try:
                while True:
                    pass
            except:
                pass
    """, "0.5", "except:"),
    ("except BaseException", """
        while True:
            try:
                while True:
                    pass
            except BaseException:
                continue
    """, "0.5", None),
    ("finally", """
        while True:
            try:
                while True:
                    pass
            finally:
                continue
    """, "0.5", None),
    ("one long C call", """
        total = sum(range(150_000_000))
        print("the sum was kept", flush=True)
    """, "0.25", "total = sum(range(150_000_000))"),
]


@pytest.mark.parametrize("at", [1, 5], ids=["first frame", "fifth frame"])
@pytest.mark.parametrize("name, body, bound, line", ESCAPES, ids=[e[0] for e in ESCAPES])
def test_a_turn_that_will_not_end_is_stopped_within_twice_the_bound(game_folder, name, body, bound, line, at):
    game_folder.script("bad.py", TIMED.format(at=at) + textwrap.indent(textwrap.dedent(body).strip("\n"), " " * 8)
                       + "\n")
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(30, watchdog=bound, timeout=30)
    assert result.status == 0, result.stderr
    [entry] = result.exceptions()
    assert "gta.ScriptTimeout" in entry
    assert ("script 'bad' (python/scripts/bad.py) ran for more than %s s in one turn (on_tick) and was "
            "interrupted; the script is stopped" % bound) in entry
    assert 'python/scripts/bad.py", line' in entry
    if line:
        assert "    " + line + "\n" in entry, entry
    [elapsed] = [float(n) for n in re.findall(r"stopped ([\d.]+) s after the turn began", result.stdout)]
    if name != "one long C call":
        assert elapsed < 2 * float(bound)
    assert "the sum was kept" not in result.stdout
    assert witness_counts(result.stdout) == [10, 20, 30]


def test_exceptions_in_del_at_the_stop_go_to_the_log(game_folder):
    game_folder.script("bad.py", """
        class Thing:
            def __init__(self, name):
                self.name = name
            def __repr__(self):
                return "Thing(%r)" % self.name
            def __del__(self):
                raise RuntimeError("del boom of " + self.name)
        HOME = Thing("global")
        ring = [Thing("in a cycle")]
        ring.append(ring)
        def on_start():
            global KEPT
            KEPT = Thing("from on_start")
    """)
    game_folder.script("witness.py", WITNESS)
    result = game_folder.run(30, keys=RELOAD.format(5))
    assert result.status == 0, result.stderr
    assert "del boom" not in result.stderr and "Exception ignored" not in result.stderr
    entries = result.exceptions()
    assert len(entries) == 2                                  # one group per interpreter
    for entry in entries:
        for name in ("global", "in a cycle", "from on_start"):
            assert "RuntimeError: del boom of " + name in entry
            assert ("Exception ignored in: <function Thing.__del__ at " in entry
                    and "when the scripts were unloaded" in entry)
        assert 'python/scripts/bad.py", line 8, in __del__' in entry
    assert witness_counts(result.stdout) == [10, 20]


def test_a_native_in_on_stop_at_the_unload_raises_in_the_script_and_never_reaches_the_game(game_folder):
    game_folder.script("bad.py", """
        import gta
        from gta import natives
        def on_stop():
            print("stop sees ped %d" % natives.PLAYER_PED_ID(), flush=True)
    """)
    game_folder.script("invoker.py", """
        from gta import natives
        def on_stop():
            natives.invoke(0xD80958FC74E988A6)    # PLAYER_PED_ID by hash
    """)
    game_folder.script("witness.py", WITNESS)
    trace = os.path.join(game_folder.root, "trace.jsonl")
    result = game_folder.run(30, keys=RELOAD.format(5), extra=("--trace", trace))
    assert result.status == 0, result.stderr
    assert result.stdout.count("stop sees ped") == 1          # at the reload, on the fiber
    [entry] = result.exceptions()                             # at the unload
    for script, name in (("bad", "PLAYER_PED_ID"), ("invoker", "invoke")):
        assert ("RuntimeError: %s was not called: the plug-in is being unloaded and the scripts are "
                "stopping off the script fiber, where a native could crash the game" % name) in entry
        assert "in on_stop of script '%s'" % script in entry
    with open(trace) as lines:
        threads = {json.loads(line)["thread"] for line in lines}
    assert "other" not in threads, threads             # no native off the fiber reached the game
    assert witness_counts(result.stdout) == [10, 20]


def test_every_keys_name_and_old_spelling_works_in_a_key_script(game_folder):
    import importlib.util
    located = importlib.util.spec_from_file_location("staged_keys", os.path.join(game_folder.python, "gta", "keys.py"))
    keys = importlib.util.module_from_spec(located)
    located.loader.exec_module(keys)
    names = dict((name, int(member)) for name, member in keys.Keys.__members__.items())
    old = {"PAGEUP": 0x21, "PAGEDOWN": 0x22, "ESC": 0x1B, "DEL": 0x2E, "BACKSPACE": 0x08, "1": 0x31, "0": 0x30}
    wanted = [(name, code) for name, code in list(names.items()) + list(old.items())
              if code not in (0x11, 0x7B, 0x2E, 0x73)]   # the chords, and F4 opens the console
    game_folder.script("seen.py", """
        codes = []
        def on_key(event):
            if event.down:
                codes.append(int(event.key))
        def on_stop():
            print("codes", codes, flush=True)
    """)
    script = "".join("2 down %s\n2 up %s\n" % (name.lower() if i % 2 else name, name)
                     for i, (name, _) in enumerate(wanted))
    result = game_folder.run(5, keys=script)
    assert result.status == 0, result.stderr
    [line] = [l for l in result.stdout.splitlines() if l.startswith("codes ")]
    assert eval(line[len("codes "):]) == [code for _, code in wanted]
