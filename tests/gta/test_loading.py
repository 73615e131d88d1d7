"""Finding and importing the scripts of python/scripts."""
import os
import sys

import pytest

from conftest import messages

GOOD = "loaded = True\n"

FOLDERS = [
    # files written,                                        scripts loaded, in order
    ({"b.py": GOOD, "a.py": GOOD, "c/": GOOD},               ["a", "b", "c"]),
    ({"z.py": GOOD, "Y.py": GOOD, "10.py": GOOD, "9.py": GOOD}, ["10", "9", "Y", "z"]),
    ({"notes.txt": "x", "data/": None, ".hidden.py": GOOD, "x.py": GOOD}, ["x"]),
    ({"__init__.py": GOOD, "s.py": GOOD},                    ["s"]),
    ({"my-script.py": GOOD},                                 ["my-script"]),
]


def _write(game, files):
    for name, text in files.items():
        if text is None:
            os.makedirs(os.path.join(game.scripts, name))
        else:
            game.script(name, text)


@pytest.mark.parametrize("files, expected", FOLDERS)
def test_scripts_load_in_name_order(game, capsys, files, expected):
    _write(game, files)
    gta = game.start()
    assert [s.name for s in gta._runtime.scripts] == expected
    for name in expected:
        assert game.module(name).loaded is True
    assert "%d of %d script" % (len(expected), len(expected)) in capsys.readouterr().out


def test_a_file_and_a_folder_of_one_name_are_reported_and_the_folder_is_loaded(game, capsys):
    _write(game, {"dup.py": "which = 'file'\n", "dup/": "which = 'folder'\n", "e.py": GOOD})
    gta = game.start()
    assert [s.name for s in gta._runtime.scripts] == ["dup", "e"]
    assert game.module("dup").which == "folder"
    out = capsys.readouterr().out
    assert ("gta: scripts dup.py and dup/ have the same name: the folder is loaded, the file is not; "
            "rename one of them\n") in out
    assert "2 of 2 scripts loaded: dup, e" in out


@pytest.mark.parametrize("make_folder", [False, True])
def test_no_scripts_is_a_quiet_start(game, capsys, make_folder):
    if not make_folder:
        os.rmdir(game.scripts)
    game.start()
    assert game.tick(3) == []
    out = capsys.readouterr().out
    assert out.count("no scripts found in ") == 1
    assert "failure" not in out


def test_each_script_has_a_namespace_of_its_own(game):
    game.script("one.py", "name = 'one'\ndef who(): return name\n")
    game.script("two.py", "name = 'two'\n")
    game.script("random.py", "shadowing = True\n")   # must not hide the standard module
    game.start()
    assert game.module("one").who() == "one"
    assert game.module("two").name == "two"
    import random
    assert not hasattr(random, "shadowing")


def test_a_folder_script_imports_its_own_modules(game):
    game.script("pack/", "from .helper import value\n")
    game.script("pack/helper.py", "value = 42\n")
    game.start()
    assert game.module("pack").value == 42


def test_handlers_are_taken_when_the_script_loads(game):
    game.script("s.py", """
        ticks = []
        def on_tick(): ticks.append(1)
    """)
    game.start()
    module = game.module("s")
    module.on_tick = lambda: 1 / 0
    assert game.tick(2) == []
    assert module.ticks == [1, 1]


LOAD_FAULTS = [
    # script text,                           exception,           message part
    ("def broken(:\n",                       "SyntaxError",       "invalid syntax"),
    ("raise KeyError('at import')\n",        "KeyError",          "at import"),
    ("import no_such_module_here\n",         "ModuleNotFoundError", "no_such_module_here"),
    ("on_tick = 5\n",                        "TypeError",         "on_tick of script 'bad' is not callable"),
    ("async def on_stop(): pass\n",          "TypeError",         "on_stop of script 'bad' must be a plain function"),
    ("import sys\nsys.exit(3)\n",            "SystemExit",        "3"),
]


@pytest.mark.parametrize("text, error, message", LOAD_FAULTS)
def test_a_script_that_fails_to_load_is_reported_once_and_skipped(game, capsys, text, error, message):
    game.script("a.py", "ticks = []\ndef on_tick(): ticks.append(1)\n")
    game.script("bad.py", text)
    game.script("c.py", "ticks = []\ndef on_tick(): ticks.append(1)\n")
    gta = game.start()
    assert [s.name for s in gta._runtime.scripts] == ["a", "c"]
    first, *later = game.tick(3)
    assert later == []
    [(kind, text_, notes)] = messages(first)
    assert kind == error and message in text_
    assert notes[-1].startswith("while loading script 'bad' (") and notes[-1].endswith("; the script is skipped")
    assert game.module("a").ticks == [1, 1, 1] and game.module("c").ticks == [1, 1, 1]
    assert "script 'bad' failed to load: %s" % error in capsys.readouterr().out


def test_a_load_failure_traceback_starts_in_the_script(game):
    game.script("bad.py", "x = 1\n\ndef f():\n    return {}['missing']\n\nf()\n")
    game.start()
    [group] = game.tick()
    error = group.exceptions[0]
    frames = []
    tb = error.__traceback__
    while tb:
        frames.append((os.path.basename(tb.tb_frame.f_code.co_filename), tb.tb_lineno))
        tb = tb.tb_next
    assert frames == [("bad.py", 6), ("bad.py", 4)]


def test_a_syntax_error_is_shown_without_the_import_machinery(game):
    game.script("bad.py", "x = (\n")
    game.start()
    [group] = game.tick()
    error = group.exceptions[0]
    assert isinstance(error, SyntaxError)
    assert error.__traceback__ is None
    assert error.filename.endswith("bad.py")


def test_a_reload_within_the_second_of_an_edit_runs_the_new_code(game, monkeypatch):
    # Cached bytecode must not stand in for a source of the same size changed
    # within the same second.
    monkeypatch.setattr(sys, "dont_write_bytecode", False)
    path = game.script("quick.py", "VALUE = 1\n")
    stamp = os.stat(path).st_mtime_ns // 1_000_000_000 * 1_000_000_000
    os.utime(path, ns=(stamp, stamp + 100_000_000))
    game.start()
    assert game.module("quick").VALUE == 1
    assert os.listdir(os.path.join(game.scripts, "__pycache__"))       # the cache was written
    with open(path, "w") as f:
        f.write("VALUE = 2\n")
    os.utime(path, ns=(stamp, stamp + 600_000_000))
    assert game.gta._runtime.reloader.reload("quick")
    assert game.module("quick").VALUE == 2
