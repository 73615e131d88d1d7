"""The in-game console through the simulated game: keys typed by the key
script, what the console draws in the transcript, and its commands."""
import os
import re

# The US layout's shifted characters, as the key script writes their keys.
_SHIFTED = {")": "0", "!": "1", "@": "2", "#": "3", "$": "4", "%": "5", "^": "6", "&": "7", "*": "8", "(": "9",
            ":": "0xBA", "+": "0xBB", "<": "0xBC", "_": "0xBD", ">": "0xBE", "?": "0xBF", "~": "0xC0",
            "{": "0xDB", "|": "0xDC", "}": "0xDD", '"': "0xDE"}
_PLAIN = {";": "0xBA", "=": "0xBB", ",": "0xBC", "-": "0xBD", ".": "0xBE", "/": "0xBF", "`": "0xC0",
          "[": "0xDB", "\\": "0xDC", "]": "0xDD", "'": "0xDE", " ": "SPACE"}


def press(frame, key):
    return "%d down %s\n%d up %s\n" % (frame, key, frame, key)


def typed(frame, text, enter=True):
    """Key script lines that type text at one frame, then Enter."""
    lines = []
    for ch in text:
        if ch in _SHIFTED or ch.isupper():
            key = _SHIFTED.get(ch, ch)
            lines.append("%d down SHIFT\n%s%d up SHIFT\n" % (frame, press(frame, key), frame))
        else:
            lines.append(press(frame, _PLAIN.get(ch, ch.upper())))
    if enter:
        lines.append(press(frame, "ENTER"))
    return "".join(lines)


def drawn(stdout, frame):
    """The texts drawn in one frame, top to bottom as drawn."""
    return re.findall(r"^\[frame %d\] text \([\d.]+, [\d.]+\): (.*)$" % frame, stdout, re.M)


COUNTER = """
    ticks = 0
    keys = 0
    def on_tick():
        global ticks
        ticks += 1
    def on_key(event):
        global keys
        keys += 1
"""


def test_a_typed_line_is_evaluated_and_its_result_shown(game_folder):
    game_folder.script("counter.py", COUNTER)
    keys = (press(5, "F4") + typed(6, "1+2*3") + typed(7, "x = [i ** 2 for i in range(4)]")
            + typed(8, 'x[-1], "A_b"') + typed(9, "1/0") + press(10, "UP") + press(10, "UP")
            + press(10, "ENTER") + typed(11, "counter.ticks > 5, counter.keys"))
    result = game_folder.run(14, keys=keys)
    assert result.status == 0, result.stderr
    screen = drawn(result.stdout, 13)
    assert screen[-1] == ">>> _"                                  # the prompt, empty again
    shown = screen[:-1]
    for line in [">>> 1+2*3", "7", ">>> x = [i ** 2 for i in range(4)]", ">>> x[-1], \"A_b\"", "(9, 'A_b')",
                 ">>> 1/0", "ZeroDivisionError: division by zero",
                 ">>> x[-1], \"A_b\"",                              # two steps back in the history
                 ">>> counter.ticks > 5, counter.keys", "(True, 0)"]:
        assert line in shown, shown
    assert shown.count("(9, 'A_b')") == 2
    assert '  File "<console>", line 1, in <module>' in shown     # the traceback starts at the line
    assert not any("console.py" in line for line in shown)
    assert result.exceptions() == []                              # console errors are not script failures


def test_the_console_takes_the_keyboard_while_open(game_folder):
    game_folder.script("counter.py", """
        import gta
        keys = []
        def on_key(event):
            keys.append(event.name)
        def on_stop():
            print("keys seen:", " ".join(keys))
    """)
    keys = press(3, "A") + press(4, "F4") + press(5, "B") + press(6, "F4") + press(7, "C")
    result = game_folder.run(10, keys=keys)
    assert result.status == 0, result.stderr
    assert "keys seen: A A C C" in result.stdout
    assert drawn(result.stdout, 5) and not drawn(result.stdout, 8)   # shown while open only


def test_an_awaiting_line_runs_over_the_next_frames(game_folder):
    keys = press(5, "F4") + typed(6, "await gta.wait(100); natives.GET_GAME_TIMER()")
    result = game_folder.run(20, keys=keys)
    assert result.status == 0, result.stderr
    values = {frame: drawn(result.stdout, frame) for frame in range(6, 20)}
    done = [f for f, lines in values.items() if any(re.fullmatch(r"\d+", line) for line in lines)]
    assert done and done[0] >= 12, values                         # 100 ms of game time later
    answer = int([line for line in values[19] if re.fullmatch(r"\d+", line)][0])
    assert answer >= 100


def test_an_endless_line_is_stopped_by_the_watchdog(game_folder):
    game_folder.script("counter.py", COUNTER.replace("ticks += 1", "ticks += 1\n        if ticks % 10 == 0: "
                                                     "print('ticks', ticks)"))
    keys = press(5, "F4") + typed(6, "while True: pass") + press(6, "ENTER") + typed(7, "counter.ticks")
    result = game_folder.run(30, keys=keys, watchdog="0.3")
    assert result.status == 0, result.stderr
    shown = drawn(result.stdout, 29)
    assert any(line.startswith("ScriptTimeout: the line ran for more than 0.3 s") for line in shown), shown
    assert "ticks 20" in result.stdout                            # the script went on after it
    assert result.exceptions() == []


def test_commands_stop_start_and_reload_one_script(game_folder):
    game_folder.script("counter.py", COUNTER + """
    def on_stop():
        print("counter stopped at", ticks)
    """)
    game_folder.script("witness.py", """
        ticks = 0
        def on_tick():
            global ticks
            ticks += 1
            print("witness", ticks)
    """)
    keys = (press(5, "F4") + typed(10, 'stop("counter")') + typed(12, "scripts()")
            + typed(20, 'start("counter")') + typed(30, 'reload("counter")') + typed(32, "counter.ticks")
            + typed(33, 'stop("nothing")') + typed(34, "reload_all()") + typed(35, "clear()"))
    result = game_folder.run(40, keys=keys)
    assert result.status == 0, result.stderr
    out = result.stdout
    assert re.search(r"^counter stopped at 9$", out, re.M)                # stop: on_stop ran at once
    table = drawn(out, 12)
    assert any(re.match(r"counter +stopped ", line) for line in table), table
    assert any(re.match(r"witness +running ", line) for line in table), table
    assert re.search(r"^counter stopped at 10$", out, re.M)               # started afresh at 20, reloaded at 30
    assert "2" in drawn(out, 32) or "1" in drawn(out, 32)                 # the new module counts from 0
    assert any("UnknownScript: there is no script 'nothing'" in line for line in drawn(out, 33))
    witness = [int(n) for n in re.findall(r"^witness (\d+)$", out, re.M)]
    # The other script ticked in every frame; reload_all() at frame 34 started it afresh.
    assert witness[:33] == list(range(1, 34))
    assert witness[33:] == list(range(1, 40 - 33 + 1))
    after = drawn(out, 36)                                                # clear() emptied the lines
    assert after[-1] == ">>> _" and not any(line.startswith(">>> ") or "Unknown" in line for line in after[:-1])
    assert result.exceptions() == []


BUSY = """
    from time import perf_counter
    def on_tick():
        until = perf_counter() + 0.002
        while perf_counter() < until:
            pass
"""


def test_frame_times_in_scripts_the_overlay_and_the_exit_summary(game_folder):
    game_folder.script("busy.py", BUSY)
    game_folder.script("idle.py", "def on_tick():\n    pass\n")
    keys = press(5, "F4") + typed(30, "scripts()") + typed(31, "monitor()") + press(32, "F4")
    result = game_folder.run(40, keys=keys)
    assert result.status == 0, result.stderr
    table = {line.split()[0]: line.split() for line in drawn(result.stdout, 30) if re.match(r"(busy|idle) ", line)}
    busy_average, busy_peak = float(table["busy"][2]), float(table["busy"][4])
    assert 1.9 <= busy_average < 10 and busy_peak >= busy_average
    assert float(table["idle"][2]) < 0.5
    # The overlay: one row per script, the slowest first, also with the console closed.
    overlay = drawn(result.stdout, 38)
    start = overlay.index("script")
    assert overlay[start:start + 3] == ["script", "average", "peak"]
    rows = overlay[start + 3:start + 9]
    assert rows[0] == "busy" and rows[3] == "idle"
    assert all(re.fullmatch(r"\d+\.\d{3} ms", cell) for cell in rows[1:3] + rows[4:6])
    assert float(rows[1].split()[0]) >= 1.9
    assert not any(line.startswith(">>>") for line in drawn(result.stdout, 38))
    summary = [line for line in result.log.splitlines() if "slowest scripts" in line]
    assert len(summary) == 1 and re.search(r"slowest scripts \(average, peak per frame\): busy [\d.]+ ms, [\d.]+ ms, "
                                           r"idle ", summary[0])


def test_the_console_in_the_trace_and_in_a_picture(game_folder):
    import json
    from test_pictures import probe
    trace = os.path.join(game_folder.root, "trace.jsonl")
    shut, opened = os.path.join(game_folder.root, "shut.png"), os.path.join(game_folder.root, "open.png")
    keys = press(5, "F4") + typed(6, "6*7")
    result = game_folder.run(9, keys=keys, extra=["--trace", trace, "--picture", "4:" + shut,
                                                  "--picture", "8:" + opened])
    assert result.status == 0, result.stderr
    calls = [json.loads(line) for line in open(trace)]
    frame8 = [c for c in calls if c["frame"] == 8]
    texts = [c["values"][0] for c in frame8 if c["name"] == "_ADD_TEXT_COMPONENT_STRING"]
    assert ">>> 6*7" in texts and "42" in texts and texts[-1] == ">>> _"
    boxes = [c["values"] for c in frame8 if c["name"] == "DRAW_RECT"]
    assert len(boxes) == 1 and boxes[0][4:] == [10, 10, 20, 200]       # the console's backdrop
    assert not [c for c in calls if c["frame"] == 4 and c["name"] == "DRAW_RECT"]
    # The backdrop darkens the top of the picture, and only while the console is open.
    (_, (shut_top, shut_bottom)), (_, (open_top, open_bottom)) = \
        probe(shut, (0.9, 0.2), (0.9, 0.8)), probe(opened, (0.9, 0.2), (0.9, 0.8))
    assert open_bottom == shut_bottom
    assert int(open_top[:2], 16) < int(shut_top[:2], 16)


def test_a_block_runs_after_its_empty_line(game_folder):
    keys = (press(5, "F4") + typed(6, "for i in range(3):") + typed(7, "    print(i * 11)")
            + typed(8, "") + typed(9, "def twice(x):") + typed(10, "    return 2 * x") + typed(11, "")
            + typed(12, "twice(21)"))
    result = game_folder.run(14, keys=keys)
    assert result.status == 0, result.stderr
    shown = drawn(result.stdout, 13)
    start = shown.index(">>> for i in range(3):")
    assert shown[start:start + 6] == [">>> for i in range(3):", "...     print(i * 11)", "... ", "0", "11", "22"]
    assert drawn(result.stdout, 7)[-1] == "... _"                    # waiting for more of the block
    assert shown[-3:] == [">>> twice(21)", "42", ">>> _"]


def test_page_up_and_down_scroll_through_the_kept_lines(game_folder):
    game_folder.script("talk.py", "def on_start():\n    for i in range(40):\n        print('line', i)\n")
    keys = press(5, "F4") + press(6, "PAGEUP") + press(7, "PAGEUP") + press(8, "PAGEDOWN") + press(9, "PAGEDOWN")
    result = game_folder.run(11, keys=keys)
    assert result.status == 0, result.stderr
    newest = drawn(result.stdout, 5)
    assert newest[-2] == "[talk] line 39" and newest[-1] == ">>> _"
    back = drawn(result.stdout, 6)
    assert back[-2] == "[talk] line 22" and back[-1] == ">>> _   (17 newer lines below: Page Down)"
    oldest = drawn(result.stdout, 7)
    assert oldest[:2] == ["gta: 1 of 1 script loaded: talk", "[talk] line 0"]     # no further than the first
    down = drawn(result.stdout, 8)
    assert down[-2] == "[talk] line 33" and down[-1] == ">>> _   (6 newer lines below: Page Down)"
    assert drawn(result.stdout, 9) == newest


def test_the_console_key_and_the_watch_come_from_console_ini(game_folder):
    with open(os.path.join(game_folder.scripts, "console.ini"), "w") as f:
        f.write("[console]\nkey = F9\nwatch = false\n")
    game_folder.script("counter.py", COUNTER)
    game_folder.script("editor.py", """
        import os
        frame = 0
        def on_tick():
            global frame
            frame += 1
            if frame == 5:
                with open(os.path.join(os.path.dirname(__file__), "counter.py"), "a") as f:
                    f.write("print('edited')\\n")
    """)
    keys = press(10, "F4") + press(11, "F9") + typed(12, "counter.keys")
    result = game_folder.run(140, keys=keys)
    assert result.status == 0, result.stderr
    assert not drawn(result.stdout, 10)                       # F4 is a key like others now
    assert drawn(result.stdout, 13)[-2:] == ["2", ">>> _"]      # F9 opened it; F4 reached the script
    assert "edited" not in result.stdout and "changed; reloading" not in result.stdout


def test_the_namespace_has_the_object_model_and_the_scripts(game_folder):
    game_folder.script("counter.py", COUNTER)
    keys = press(5, "F4") + typed(6, "world.__name__, game.__name__, counter.__name__, natives.PLAYER_PED_ID()")
    result = game_folder.run(8, keys=keys)
    assert result.status == 0, result.stderr
    assert "('gta.world', 'gta.game', 'gta_scripts.counter', 1)" in drawn(result.stdout, 7)
