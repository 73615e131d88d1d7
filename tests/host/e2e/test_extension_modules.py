"""Extension modules that are not linked to libpython load inside the game.

The game loads the plug-in with a symbol scope of its own; Debian's
lib-dynload modules find the interpreter's symbols only in the global one.
"""
from hostgame import run_game, write_package

IMPORTS = '''
from probe import note
def _init():
    import ctypes, _decimal, _json
    note("init", initialised=ctypes.pythonapi.Py_IsInitialized(), decimal=str(_decimal.Decimal("1.5") * 2))
def _tick(): pass
def _key(*args, **kwargs): pass
def _exit(): pass
'''


def test_lib_dynload_modules_import_at_every_start(game_dir, clean):
    write_package(game_dir, IMPORTS)
    reload = [(2, "down", "CTRL"), (2, "down", "F12"), (2, "up", "F12"), (2, "up", "CTRL")]
    run = run_game(game_dir, 3, keys=reload)
    clean(run)
    assert run.tracebacks() == []
    assert run.noted("init") == [{"kind": "init", "initialised": 1, "decimal": "3.0"}] * 2
