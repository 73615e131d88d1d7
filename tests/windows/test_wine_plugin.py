"""The real tolvane.asi under Wine, loaded with LoadLibrary by the test game
(game.exe) beside the Windows build of the ScriptHookV stand-in.

These tests do not exercise the interpreter. No Windows CPython can be
installed here, so python311.dll is a stand-in that only lets the image load:
it refuses to extend the built-in module table, so every start of the Python
side ends at its first step. What runs is the plug-in's own Windows code: the
DLL entry, registration with the hook, the script loop, the keyboard hook with
GetAsyncKeyState, and the log with its CR LF line ends.
"""
import time

import pytest

from winbuild import run_game

ATTACH = ["Attaching", "Vo3dEzeduze called", "Version: 0.9.8"]
# Py3kFinalize of an earlier run, then the start that the stand-in refuses.
FAILED_START = ["Py3kFinalize called", "Not initialised", "Py3kInitialize called",
                "Creating module _gta_native", "Could not extend built-in modules table"]
UNLOAD = ["Detaching", "Py3kFinalize called", "Not initialised"]


def test_attach_loop_and_detach_write_their_lines_in_order_with_cr_lf(tmp_path):
    run = run_game(tmp_path, "--frames", "3")
    assert run.returncode == 0, run.transcript
    assert run.messages == ATTACH + ["Game Version: 1.0.335.2_STEAM"] + FAILED_START + [
        "Entering main loop"] + UNLOAD
    levels = {message: level for _, level, message in run.log}
    assert levels["Could not extend built-in modules table"] == "Error"
    assert all(level == "Debug" for message, level in levels.items()
               if message != "Could not extend built-in modules table")
    # Every line ends in CR LF, and nothing else holds a CR.
    assert run.log_bytes.count(b"\r\n") == len(run.log) == run.log_bytes.count(b"\r")
    # Attach registered the script and the handler; detach removed both.
    assert run.transcript[0] == "loaded scripts 1 handlers 1"
    assert run.transcript[-1] == "unloaded scripts 0 handlers 0"
    threads = {thread for thread, _, _ in run.log}
    assert len(threads) == 1 and threads.pop() > 0


def test_the_script_loop_turns_once_per_frame(tmp_path):
    run = run_game(tmp_path, "--frames", "6")
    assert [line for line in run.transcript if line.startswith("frame")] == [
        f"frame {n} waits 1" for n in range(1, 7)]


@pytest.mark.parametrize("version,name", [(0, "1.0.335.2_STEAM"), (1, "1.0.335.2_NOSTEAM"),
                                          (2, "1.0.350.1_STEAM"), (3, "1.0.350.2_NOSTEAM"),
                                          (4, "Unknown")])
def test_the_game_version_is_logged_by_name(tmp_path, version, name):
    run = run_game(tmp_path, "--frames", "1", "--game-version", str(version))
    assert run.messages[3] == "Game Version: " + name


RELOAD = FAILED_START
# Keys of frame 2, in order; the chords act on the release of Delete or F12
# while GetAsyncKeyState reports Control down.
CHORDS = [
    ("ctrl_f12_reloads", ["down:CTRL", "down:F12", "up:F12", "up:CTRL"],
     ["Restart action set", "Reloading"] + RELOAD),
    ("ctrl_delete_stops", ["down:CTRL", "down:DELETE", "up:DELETE", "up:CTRL"],
     ["Stop action set", "Enforcing stop", "Py3kFinalize called", "Not initialised"]),
    ("control_released_first_is_no_chord", ["down:CTRL", "down:DELETE", "up:CTRL", "up:DELETE"], []),
    ("alt_plays_no_part", ["down:ALT", "down:CTRL", "down:DELETE", "up:DELETE", "up:CTRL", "up:ALT"],
     ["Stop action set", "Enforcing stop", "Py3kFinalize called", "Not initialised"]),
    ("later_chord_replaces_earlier", ["down:CTRL", "down:DELETE", "up:DELETE", "down:F12", "up:F12",
                                      "up:CTRL"],
     ["Stop action set", "Restart action set", "Reloading"] + RELOAD),
    ("shift_f12_without_control", ["down:SHIFT", "down:F12", "up:F12", "up:SHIFT"], []),
]


@pytest.mark.parametrize("keys,lines", [case[1:] for case in CHORDS], ids=[case[0] for case in CHORDS])
def test_control_chords_through_the_live_key_state(tmp_path, keys, lines):
    options = ["--frames", "3"]
    for key in keys:
        options += ["--key", "2:" + key]
    run = run_game(tmp_path, *options)
    assert run.returncode == 0
    start = run.messages.index("Entering main loop") + 1
    assert run.messages[start:] == lines + UNLOAD
    # The game saw Control as the plug-in did: live, through SendInput.
    pressed = [line for line in run.transcript if line.startswith("key down 0x11")]
    assert all(line.endswith("async-ctrl 1") for line in pressed)


def test_freelibrary_runs_the_whole_stop_sequence(tmp_path):
    run = run_game(tmp_path, "--frames", "2", "--end", "unload")
    assert run.messages[-3:] == UNLOAD
    assert run.transcript[-1] == "unloaded scripts 0 handlers 0"


def test_process_exit_leaves_the_interpreter_alone_and_the_log_complete(tmp_path):
    began = time.monotonic()
    run = run_game(tmp_path, "--frames", "2", "--end", "exit")
    assert time.monotonic() - began < 30
    assert run.returncode == 0
    assert run.transcript[-1] == "exiting"
    detach = run.messages.index("Detaching")
    assert run.messages[detach:] == ["Detaching", "Process exiting: interpreter left to the system"]
    assert run.log_bytes.endswith(b"system\r\n")
