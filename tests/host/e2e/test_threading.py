"""Python on the keyboard thread runs with the script fiber's thread state."""
import pytest

from hostgame import STOP, run_game, write_package

FIRST_IMPORT_ON_THE_KEYBOARD_THREAD = '''
import sys
from probe import note
def _init():
    note("init", preloaded="threading" in sys.modules)
def _tick(): pass
def _key(code, down, **kwargs):
    if code == 0x54 and down:
        import threading
        note("key", main=threading.main_thread().ident, current=threading.get_ident())
def _exit(): note("exit")
'''


@pytest.mark.parametrize("action", ["F12", "DELETE"])
def test_threading_imported_by_key_does_not_hang_the_next_stop(game_dir, clean, action):
    write_package(game_dir, FIRST_IMPORT_ON_THE_KEYBOARD_THREAD)
    keys = [(2, "down", "T"), (2, "up", "T"),
            (3, "down", "CTRL"), (3, "down", action), (3, "up", action), (3, "up", "CTRL"),
            (4, "down", "T"), (4, "up", "T")]
    run = run_game(game_dir, 5, keys=keys, timeout=30)
    clean(run)
    (pressed, *_) = run.noted("key")
    # threading counts the fiber's thread as the main one, not the keyboard thread.
    assert pressed["main"] != pressed["current"]
    assert [note["kind"] for note in run.notes if note["kind"] != "key"][:2] == ["init", "exit"]
    assert run.messages().count("Finalised") == (2 if action == "F12" else 1)
    assert run.messages()[-1] in ("Finalised", "Not initialised")
