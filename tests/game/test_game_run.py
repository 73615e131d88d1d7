"""A run of the game with the fixture plug-in: attach, frames on the script
fiber, key events from the keyboard thread, the trace, and unloading."""
import json
import signal
import subprocess
import time

import pytest

from conftest import FIXTURE, GAME, fields

CHORD = """\
# Ctrl+F12, held over a frame
2 down CTRL
2 down F12
3 up F12 alt
5 up CTRL
"""


def ticks(run):
    return run.records("tick")


def test_frames_run_then_the_plugin_is_unloaded(game):
    run = game("--frames", "5", "--fps", "0")
    assert run.returncode == 0, run.stderr
    log = run.log
    assert log[0].startswith("attach ")
    assert log[1].startswith("script start ")
    assert log[-1].startswith("detach ")
    assert [int(t["frame"]) for t in ticks(run)] == [1, 2, 3, 4, 5]
    assert run.stderr == ""


def test_zero_frames_attaches_and_detaches(game):
    run = game("--frames", "0")
    assert run.returncode == 0
    assert [line.split()[0] for line in run.log] == ["attach", "detach"]


def test_script_runs_on_the_main_thread_and_keys_on_another(game):
    run = game("--frames", "3", "--fps", "0", "--keys", "keys.txt", keys="2 down A\n")
    attach, = run.records("attach")
    detach, = run.records("detach")
    key, = run.records("key")
    assert {t["thread"] for t in ticks(run)} == {attach["thread"]}
    assert detach["thread"] == attach["thread"]
    assert key["thread"] != attach["thread"]


def test_events_of_a_frame_arrive_before_that_frames_turn(game):
    run = game("--frames", "6", "--fps", "0", "--keys", "keys.txt", keys=CHORD)
    assert run.returncode == 0, run.stderr
    order = []
    for line in run.log:
        kind, values = line.split()[0], fields(line)
        if kind == "tick":
            order.append(("tick", int(values["frame"])))
        elif kind == "key":
            order.append(("key", int(values["frame"]), values["vk"], values["up"]))
    assert order == [
        ("tick", 1),
        ("key", 2, "0x11", "0"), ("key", 2, "0x7B", "0"), ("tick", 2),
        ("key", 3, "0x7B", "1"), ("tick", 3),
        ("tick", 4),
        ("key", 5, "0x11", "1"), ("tick", 5),
        ("tick", 6),
    ]


def test_handler_arguments_and_live_key_state(game):
    run = game("--frames", "6", "--fps", "0", "--keys", "keys.txt", keys=CHORD)
    keys = run.records("key")
    # vk, scan code, alt flag, was down before, released, GetAsyncKeyState in the handler
    assert [(k["vk"], k["repeats"], k["scan"], k["ext"], k["alt"], k["was"], k["up"], k["async"]) for k in keys] == [
        ("0x11", "1", "0x1D", "0", "0", "0", "0", "1"),
        ("0x7B", "1", "0x58", "0", "0", "0", "0", "1"),
        ("0x7B", "1", "0x58", "0", "1", "1", "1", "0"),
        ("0x11", "1", "0x1D", "0", "0", "1", "1", "0"),
    ]
    # The script sees Control held from frame 2 until its release in frame 5.
    assert [t["ctrl"] for t in ticks(run)] == ["0", "1", "1", "1", "0", "0"]


def test_frame_number_and_game_clock_without_pacing(game):
    run = game("--frames", "4", "--fps", "0")
    assert [(t["frame"], t["timer"]) for t in ticks(run)] == [("1", "0"), ("2", "17"), ("3", "33"), ("4", "50")]


def test_paced_run_has_its_own_game_clock(game):
    run = game("--frames", "3", "--fps", "200")
    assert [t["timer"] for t in ticks(run)] == ["0", "5", "10"]


def test_script_wait_counts_game_time(game):
    run = game("--frames", "26", "--fps", "0", env={"TVFIX_WAIT_MS": "100"})
    assert [int(t["frame"]) for t in ticks(run)] == [1, 7, 13, 19, 25]


def test_game_version_reaches_the_plugin(game):
    for version in ("0", "4"):
        run = game("--frames", "0", "--game-version", version)
        assert run.records("attach")[0]["version"] == version


def test_world_answers_the_script(game):
    run = game("--frames", "1", "--fps", "0")
    tick = ticks(run)[0]
    assert tick["ped"] == "1"
    assert tick["adder"] == "0xB779A091"


def test_trace_has_one_json_line_per_call(game):
    run = game("--frames", "3", "--fps", "0", "--trace", "trace.jsonl", "--keys", "keys.txt",
               keys="2 down A\n", env={"TVFIX_KEY_NATIVE": "1"})
    assert run.returncode == 0
    lines = [json.loads(line) for line in (game.folder / "trace.jsonl").read_text().splitlines()]
    # Per turn: PLAYER_PED_ID, GET_HASH_KEY("adder"), GET_GAME_TIMER; one GET_GAME_TIMER for the key.
    names = [(entry["frame"], entry["thread"], entry["name"]) for entry in lines]
    assert names == [
        (1, "script", "PLAYER_PED_ID"), (1, "script", "GET_HASH_KEY"), (1, "script", "GET_GAME_TIMER"),
        (2, "keyboard", "GET_GAME_TIMER"),
        (2, "script", "PLAYER_PED_ID"), (2, "script", "GET_HASH_KEY"), (2, "script", "GET_GAME_TIMER"),
        (3, "script", "PLAYER_PED_ID"), (3, "script", "GET_HASH_KEY"), (3, "script", "GET_GAME_TIMER"),
    ]
    ped, hash_key, timer = lines[0], lines[1], lines[6]
    assert list(ped) == ["frame", "thread", "hash", "name", "args", "values", "result"]
    assert ped["hash"] == "0xD80958FC74E988A6"
    assert ped["args"] == [] and ped["values"] == []
    assert ped["result"] == ["0x0000000000000001", "0x0000000000000000", "0x0000000000000000"]
    assert hash_key["values"] == ["adder"]
    assert len(hash_key["args"]) == 1 and int(hash_key["args"][0], 16) != 0
    assert hash_key["result"][0] == "0x00000000B779A091"
    assert timer["result"][0] == "0x0000000000000011"  # 17 ms into frame 2


def test_native_off_the_fiber_is_answered_and_warned_once(game):
    run = game("--frames", "4", "--fps", "0", "--keys", "keys.txt", keys="2 down A\n3 up A\n",
               env={"TVFIX_KEY_NATIVE": "1"})
    assert run.returncode == 0
    assert run.stderr.splitlines() == [
        "tolvane-game: warning: native GET_GAME_TIMER called on the keyboard thread (frame 2)"]
    assert len(run.lines("key")) == 2


def test_unknown_hash_is_warned_and_answered_with_zeros(game):
    run = game("--frames", "2", "--fps", "0", "--trace", "trace.jsonl", env={"TVFIX_UNKNOWN": "1"})
    assert run.stderr.splitlines() == [
        "tolvane-game: warning: native 0x0123456789ABCDEF is not in the catalogue; it returns zeros"]
    unknown = [json.loads(line) for line in (game.folder / "trace.jsonl").read_text().splitlines()
               if "0x0123456789ABCDEF" in line]
    assert len(unknown) == 2
    assert unknown[0]["name"] is None and unknown[0]["values"] is None
    assert unknown[0]["result"] == ["0x0000000000000000"] * 3


def test_text_and_notifications_are_printed(game):
    run = game("--frames", "3", "--fps", "0", env={"TVFIX_TEXT": "1"})
    assert run.stdout.splitlines() == [
        "[frame 2] text (0.50, 0.10): Position 1.50",
        "[frame 2] notification: Hello",
    ]
    assert run.records("notification")[0]["handle"] == "1"


def test_key_script_events_after_the_last_frame_are_reported(game):
    run = game("--frames", "2", "--fps", "0", "--keys", "keys.txt", keys="1 down A\n9 up A\n")
    assert run.returncode == 0
    assert len(run.lines("key")) == 1
    assert run.stderr.splitlines() == [
        "tolvane-game: warning: 1 key script event(s) after the last frame were not sent"]


def test_key_storm_sends_every_event_from_the_keyboard_thread(game):
    run = game("--frames", "20", "--fps", "0", "--key-storm", "3000")
    assert run.returncode == 0, run.stderr
    keys = run.records("key")
    assert len(keys) == 3000
    attach, = run.records("attach")
    assert attach["thread"] not in {k["thread"] for k in keys}
    # Each letter alternates down and up, and the live state agrees.
    state = {}
    for k in keys:
        letter = int(k["vk"], 16)
        assert ord("A") <= letter <= ord("Z")
        assert k["was"] == ("1" if state.get(letter) else "0")
        assert k["up"] == ("1" if state.get(letter) else "0")
        assert k["async"] == ("0" if state.get(letter) else "1")
        state[letter] = not state.get(letter)
    assert run.log[-1].startswith("detach")


def test_fiber_stack_takes_a_deep_recursion(game):
    run = game("--frames", "1", "--fps", "0", env={"TVFIX_RECURSE_KIB": str(32 * 1024)})
    assert run.returncode == 0, run.stderr
    assert len(run.lines("recursed")) == 1


@pytest.mark.parametrize("stop", [signal.SIGTERM, signal.SIGINT])
def test_signal_unloads_cleanly_and_exits_0(game, stop):
    process = subprocess.Popen([GAME, "--dir", str(game.folder), "--plugin", FIXTURE, "--fps", "200"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    log = game.folder / "fixture.log"
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if log.exists() and log.read_text().count("tick ") >= 3:
            break
        time.sleep(0.02)
    process.send_signal(stop)
    out, err = process.communicate(timeout=30)
    assert process.returncode == 0, err
    lines = log.read_text().splitlines()
    assert lines[-1].startswith("detach")
    assert sum(line.startswith("tick ") for line in lines) >= 3


def test_signal_ends_a_storm_that_outlasts_the_frames(game):
    process = subprocess.Popen([GAME, "--dir", str(game.folder), "--plugin", FIXTURE, "--frames", "1", "--fps", "0",
                                "--key-storm", str(10 ** 9)],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    log = game.folder / "fixture.log"
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if log.exists() and log.read_text().count("key ") >= 100:
            break
        time.sleep(0.02)
    process.send_signal(signal.SIGTERM)
    out, err = process.communicate(timeout=30)
    assert process.returncode == 0, err
    assert log.read_text().splitlines()[-1].startswith("detach")
