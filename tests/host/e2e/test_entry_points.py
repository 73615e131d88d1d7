"""A package that rebinds or deletes its entry points while it runs.

The host keeps the objects that it took at start-up until the stop, so it
never calls a released one; each start takes the names afresh.
"""
from hostgame import STOP, run_game, write_package

# Callable objects that note their calls and their end; __del__ uses only
# what it bound early, since it may run while Py_Finalize tears modules down.
REBINDING = '''
import os, sys
from probe import NOTES, note
class Noted:
    def __init__(self, name, action=None): self.name, self.action = name, action
    def __call__(self, *args, **kwargs):
        note("called", name=self.name)
        if self.action:
            self.action()
    def __del__(self, write=os.write, fd=os.open(NOTES, os.O_WRONLY | os.O_APPEND | os.O_CREAT)):
        write(fd, ('{"kind": "collected", "name": "%s"}\\n' % self.name).encode())

def forget():
    module = sys.modules[__name__]
    if getattr(module, "_tick", None) is None:
        return
    {change}

def _init(): pass
_tick = Noted("tick", forget)
_key = Noted("key")
_exit = Noted("exit")
'''

CHANGES = {
    "deleted": "del module._tick, module._key, module._exit",
    "rebound": "module._tick = module._key = module._exit = None",
    "replaced": "module._tick = module._key = module._exit = Noted('new')",
}


def run_with(game_dir, change):
    write_package(game_dir, REBINDING.replace("{change}", change))
    keys = [(2, "down", "A"), (2, "up", "A"),
            (4, "down", "CTRL"), (4, "down", "F12"), (4, "up", "F12"), (4, "up", "CTRL")]
    return run_game(game_dir, 6, keys=keys)


def test_deleted_entry_points_live_until_the_stop(game_dir, clean):
    run = run_with(game_dir, CHANGES["deleted"])
    clean(run)
    events = [(note["kind"], note["name"]) for note in run.notes]
    # Start 1: tick deletes the names at frame 1; frames 2 and 3 still tick, the
    # key events of frames 2 and 4 still arrive, and Ctrl+F12 still calls the
    # original _exit.
    # Then the three objects go, before the interpreter does.
    first = events[:events.index(("called", "exit")) + 1]
    assert first == [("called", "tick"), ("called", "key"), ("called", "key"), ("called", "tick"),
                     ("called", "tick"), ("called", "key"), ("called", "key"), ("called", "key"),
                     ("called", "exit")]
    rest = events[len(first):]
    assert sorted(rest[:3]) == [("collected", "exit"), ("collected", "key"), ("collected", "tick")]
    # Start 2 takes the names afresh, from the reimported package.
    assert rest[3:6] == [("called", "tick"), ("called", "tick"), ("called", "exit")]
    assert sorted(rest[6:]) == sorted(rest[:3])
    assert run.messages()[-len(STOP):] == STOP
    assert run.tracebacks() == []


def test_rebound_names_change_nothing_until_the_next_start(game_dir, clean):
    for change in ("rebound", "replaced"):
        run = run_with(game_dir, CHANGES[change])
        clean(run)
        called = [note["name"] for note in run.notes if note["kind"] == "called"]
        assert "new" not in called
        assert (called.count("exit"), called.count("tick"), called.count("key")) == (2, 5, 5)
        assert run.tracebacks() == [] and "Exit function is not callable" not in run.messages()
        (game_dir.parent / (game_dir.name + ".notes.jsonl")).unlink()
