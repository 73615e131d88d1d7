#!/usr/bin/env python3
"""Benchmarks of the gta package, in one plain interpreter with the binding's
test module (_gta_native linked to the ScriptHookV stand-in):

1. The package's per-frame cost with 50 idle scripts, half with an on_tick
   and half waiting in a coroutine, against a bare loop calling 50 functions.
2. A position read, natives.GET_ENTITY_COORDS(ped, True) then p.x + p.y + p.z
   and the object's death, through the package's Vector3 against the same
   read through the shadow class of a module that swig makes on its own.

Run: PYTHONPATH=BUILD/test-modules/release:BUILD/game/python:BUILD/bench/gta \\
     /usr/bin/python3 bench/gta/bench_gta.py
"""
import os
import shutil
import sys
import tempfile
import timeit

SCRIPTS = 50
IDLE_TICK = "def on_tick():\n    pass\n"
IDLE_WAIT = ("import gta\n\nasync def idle():\n    while True:\n        await gta.wait(3600000)\n\n"
             "def on_start():\n    gta.start(idle())\n")


def best(statement, number, repeat=7, setup="pass", globals_=None):
    """The fastest of several runs, in nanoseconds per execution."""
    times = timeit.repeat(statement, setup=setup, number=number, repeat=repeat, globals=globals_)
    return min(times) / number * 1e9


def frame_cost():
    import gta
    folder = tempfile.mkdtemp()
    try:
        for i in range(SCRIPTS):
            with open(os.path.join(folder, "idle%02d.py" % i), "w") as f:
                f.write(IDLE_TICK if i % 2 == 0 else IDLE_WAIT)
        runtime = gta._runtime
        runtime.folder = folder
        runtime.init()
        runtime.tick()
        assert len(runtime.tickers) == SCRIPTS // 2
        assert sum(len(s.tasks) for s in runtime.scripts) == SCRIPTS // 2
        package = best(runtime.tick, 20000)
        runtime.exit()
    finally:
        shutil.rmtree(folder)

    def function():
        pass
    functions = [function] * SCRIPTS

    def bare():
        for f in functions:
            f()
    bare_loop = best(bare, 20000)
    return package, bare_loop


def vector_read():
    from gta import natives
    import swig_natives
    ped = natives.PLAYER_PED_ID()
    ours = best("p = natives.GET_ENTITY_COORDS(ped, True); p.x + p.y + p.z; del p", 200000,
                globals_={"natives": natives, "ped": ped})
    theirs = best("p = swig.GET_ENTITY_COORDS(ped, True); p.x + p.y + p.z; del p", 200000,
                  globals_={"swig": swig_natives, "ped": ped})
    assert type(natives.GET_ENTITY_COORDS(ped, True)).__module__ == "gta.vector"
    assert type(swig_natives.GET_ENTITY_COORDS(ped, True)).__module__ == "swig_natives"
    return ours, theirs


def main():
    package, bare = frame_cost()
    print("frame, %d idle scripts:   %8.0f ns   bare loop of %d calls: %8.0f ns   ratio %.2f (limit 1.50)"
          % (SCRIPTS, package, SCRIPTS, bare, package / bare))
    ours, theirs = vector_read()
    print("position read, gta.Vector3: %6.0f ns   swig shadow class:     %8.0f ns   ratio %.2f (limit 0.70)"
          % (ours, theirs, ours / theirs))
    return 0 if package / bare <= 1.5 and ours / theirs <= 0.7 else 1


if __name__ == "__main__":
    sys.exit(main())
