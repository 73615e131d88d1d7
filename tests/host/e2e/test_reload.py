"""Many reloads in one game: each one a full stop and start."""
from hostgame import FIRST_RUN, START, STOP, STOPPED, find_sequence, matches, run_game, write_package

NATIVE_MODULE = '''
import sys
from probe import note
def _init():
    import _gta_native
    note("init", builtin=sys.builtin_module_names.count("_gta_native"),
         origin=_gta_native.__spec__.origin,
         functions=hasattr(_gta_native, "GET_PLAYER_PED"))
def _tick(): pass
def _key(*args, **kwargs): pass
def _exit(): note("exit")
'''


def reloads(count, first_frame=2):
    keys = []
    for cycle in range(count):
        frame = first_frame + 2 * cycle
        keys += [(frame, "down", "CTRL"), (frame, "down", "F12"), (frame, "up", "F12"), (frame, "up", "CTRL")]
    return keys, first_frame + 2 * count


def test_each_start_registers_the_native_module_again(game_dir, clean):
    write_package(game_dir, NATIVE_MODULE)
    keys, frames = reloads(3)
    run = run_game(game_dir, frames, keys=keys)
    clean(run)
    starts = run.noted("init")
    assert len(starts) == 4
    # A built-in module of every new interpreter, listed once, made afresh.
    assert all(s["builtin"] == 1 and s["origin"] == "built-in" and s["functions"] for s in starts)
    assert run.messages().count("Creating module _gta_native") == 4


def test_two_hundred_reloads(game_dir, clean):
    write_package(game_dir, NATIVE_MODULE)
    keys, frames = reloads(200)
    run = run_game(game_dir, frames, keys=keys, timeout=120)
    clean(run)
    messages = run.messages()
    cycle = ["Restart action set", "Reloading"] + STOP + START
    at = find_sequence(messages, FIRST_RUN + STOPPED + START + ["Entering main loop"])
    assert at == 0
    at = len(FIRST_RUN + STOPPED + START) + 1
    for number in range(200):
        assert matches(messages[at:at + len(cycle)], cycle), (number, messages[at:at + len(cycle)])
        at += len(cycle)
    assert messages[at:] == ["Detaching"] + STOP
    assert run.tracebacks() == []
    assert len(run.noted("init")) == 201 and len(run.noted("exit")) == 201
    assert all(s["builtin"] == 1 and s["functions"] for s in run.noted("init"))
