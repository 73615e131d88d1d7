"""Scripts and the stack that the hook gives its fibers. The real hook decides
the size; a script that recurses until the interpreter's limit, in plain
Python or through the interpreter's C code, must end in RecursionError with
its traceback in the log, and the game must go on."""
import pytest

from hostgame import run_game, write_package

RECURSING = '''
from probe import note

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

CASES = {"plain": plain, "repr": lambda: repr(Repr()), "getattr": lambda: Attribute().x,
         "builtins": through_builtins, "eval": through_eval}
ticks = 0

def _init(): pass
def _key(*args, **kwargs): pass
def _exit(): note("exit")
def _tick():
    global ticks
    ticks += 1
    if ticks > len(CASES):
        note("tick")
        return
    CASES[list(CASES)[ticks - 1]]()
'''

MIB = 1 << 20


# The interpreter needs close to 1 MiB for this; it runs on a fiber of the
# plug-in's own, so even a far smaller stack of the hook's serves.
@pytest.mark.parametrize("stack", [MIB // 8, MIB], ids=["128KiB", "1MiB"])
def test_recursion_to_the_limit_raises_on_a_small_fiber_stack(game_dir, clean, stack):
    write_package(game_dir, RECURSING)
    run = run_game(game_dir, 7, args=["--fiber-stack", str(stack)])
    clean(run)
    tracebacks = run.tracebacks()
    assert len(tracebacks) == 5
    for text in tracebacks:
        assert text.startswith("Traceback (most recent call last):\n")
        assert "RecursionError: maximum recursion depth exceeded" in text
    # The frames after the five failures still tick, and the stop runs.
    assert [note["kind"] for note in run.notes] == ["tick", "tick", "exit"]
