"""The interpreter embedded on the script fiber, as the plug-in embeds it:
deep recursion ends in RecursionError, and gamesim reaches the game."""
import json
import os
import shutil
import textwrap

import pytest

PYTHON_FIXTURE = os.environ.get("TVGAME_PYTHON_FIXTURE", "")
GAMESIM = os.environ.get("TVGAME_GAMESIM", "")


@pytest.fixture
def python_game(game):
    if not PYTHON_FIXTURE or not GAMESIM:
        pytest.skip("TVGAME_PYTHON_FIXTURE and TVGAME_GAMESIM name the plug-in and gamesim.py")
    shutil.copy(GAMESIM, game.folder / "gamesim.py")

    def run(script, *args):
        (game.folder / "fixture_script.py").write_text(textwrap.dedent(script))
        return game(*args, plugin=PYTHON_FIXTURE)

    run.folder = game.folder
    return run


RECURSION = """
import sys

def plain():
    return plain()

class Repr:
    def __repr__(self):
        return repr(self)

class Attribute:
    def __getattr__(self, name):
        return getattr(self, name)

def through_builtins():
    return list(map(lambda _: through_builtins(), [0]))

def through_eval():
    return eval("through_eval()")

def start():
    for case in (plain, lambda: repr(Repr()), lambda: Attribute().x, through_builtins, through_eval):
        try:
            case()
            print("returned", flush=True)
        except RecursionError:
            print("RecursionError", flush=True)
    print("limit", sys.getrecursionlimit(), flush=True)

def tick():
    pass
"""


def test_recursion_to_the_default_limit_raises_instead_of_crashing(python_game):
    run = python_game(RECURSION, "--frames", "2", "--fps", "0")
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == ["RecursionError"] * 5 + ["limit 1000"]


GAMESIM_IN_GAME = """
import ctypes
import struct

import gamesim

PLAYER_PED_ID = 0xD80958FC74E988A6
GET_PLAYER_PED = 0x43A66C31C68491C0
game = ctypes.CDLL(None)
native_init = game._Z10nativeInitm
native_init.argtypes = [ctypes.c_uint64]
native_push = game._Z12nativePush64m
native_push.argtypes = [ctypes.c_uint64]
native_call = game._Z10nativeCallv
native_call.restype = ctypes.POINTER(ctypes.c_uint64)

def call(hash, *slots):
    native_init(hash)
    for slot in slots:
        native_push(slot)
    return native_call()[0]

def start():
    print("start frame", gamesim.frame(), flush=True)

def tick():
    frame = gamesim.frame()
    if frame == 1:
        gamesim.clear_calls()
        print("ped", call(PLAYER_PED_ID), call(GET_PLAYER_PED, 0xFFFFFFFF), flush=True)
        print("calls", gamesim.calls(), gamesim.call_threads(), gamesim.call_frames(), flush=True)
    elif frame == 2:
        gamesim.set_result(PLAYER_PED_ID, struct.pack("<i", -7))
        print("override", call(PLAYER_PED_ID), flush=True)
        gamesim.clear_result(PLAYER_PED_ID)
        print("cleared", call(PLAYER_PED_ID), flush=True)
        gamesim.clear_calls()
        print("after clear", gamesim.calls(), flush=True)
"""


def test_gamesim_reaches_the_game_from_the_fiber(python_game):
    run = python_game(GAMESIM_IN_GAME, "--frames", "3", "--fps", "0", "--trace", "trace.jsonl")
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [
        "start frame 1",
        "ped 1 0",
        f"calls [({0xD80958FC74E988A6}, []), ({0x43A66C31C68491C0}, [4294967295])] ['script', 'script'] [1, 1]",
        "override 4294967289",
        "cleared 1",
        "after clear []",
    ]
    trace = [json.loads(line) for line in (python_game.folder / "trace.jsonl").read_text().splitlines()]
    assert [entry["result"][0] for entry in trace if entry["name"] == "PLAYER_PED_ID"] == [
        "0x0000000000000001", "0x00000000FFFFFFF9", "0x0000000000000001"]
    assert trace[1]["values"] == [-1]
