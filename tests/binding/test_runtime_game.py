"""End to end in the simulated game: the plug-in's own _gta_native, its text
copies as the game reads them, and a reload (Ctrl+F12) after which the dead
interpreter's Vector3 class is never used."""
import json
import subprocess

import pytest

PACKAGE = r'''
import json, os
import _gta_native as native

TEXTS = TEXT_LIST

def report(**values):
    with open("report.jsonl", "a", encoding="utf-8") as out:
        out.write(json.dumps(values) + "\n")

def coords():
    return native.GET_ENTITY_COORDS(native.PLAYER_PED_ID(), True)

class V:
    __swig_destroy__ = native.delete_Vector3

KEPT = []

def _init():
    before = coords()
    kind = type(before).__name__
    before.own(0)            # not destroyed: no class has been registered yet
    del before
    native.Vector3_swigregister(V)
    after = coords()
    KEPT.append(after)       # alive when the interpreter stops
    hashes = [native.GET_HASH_KEY(text) for text in TEXTS]
    report(before=kind, after=type(after).__name__, hashes=hashes)

def _tick():
    pass

def _key(*args, **keywords):
    pass

def _exit():
    pass
'''

TEXTS = ["adder", "", "\u00e9t\u00e9", "\U0001F697 car", "a" * 1000]

RELOAD_KEYS = "4 down CTRL\n5 down F12\n6 up F12\n7 up CTRL\n"


@pytest.fixture
def game(tmp_path, game_executable):
    package = tmp_path / "python" / "gta"
    package.mkdir(parents=True)
    (package / "__init__.py").write_text(PACKAGE.replace("TEXT_LIST", repr(TEXTS)), encoding="utf-8")
    (tmp_path / "reload.keys").write_text(RELOAD_KEYS)

    def run():
        result = subprocess.run([game_executable, "--dir", str(tmp_path), "--frames", "12", "--fps", "0",
                                 "--keys", str(tmp_path / "reload.keys"),
                                 "--trace", str(tmp_path / "trace.jsonl")],
                                cwd=tmp_path, capture_output=True, text=True, timeout=60)
        assert result.returncode == 0, result.stderr
        read = lambda name: (tmp_path / name).read_text(encoding="utf-8")
        return ([json.loads(line) for line in read("report.jsonl").splitlines()],
                [json.loads(line) for line in read("trace.jsonl").splitlines()],
                read("tolvane.wrapper.log"))
    return run


def test_reload_forgets_the_class_and_texts_reach_the_game_exactly(game):
    reports, trace, log = game()
    assert [(r["before"], r["after"]) for r in reports] == [("SwigPyObject", "V")] * 2
    texts = [call["values"][0] for call in trace if call["name"] == "GET_HASH_KEY"]
    assert texts == TEXTS * 2
    results = [int(call["result"][0], 16) & 0xFFFFFFFF for call in trace
               if call["name"] == "GET_HASH_KEY"]
    assert results == reports[0]["hashes"] + reports[1]["hashes"]
    assert "Exception" not in log, log
