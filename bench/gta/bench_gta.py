#!/usr/bin/env python3
"""Benchmarks of the gta package, in one plain interpreter with the binding's
test module (_gta_native linked to the ScriptHookV stand-in):

1. The package's per-frame cost with 50 idle scripts, half with an on_tick
   and half waiting in a coroutine, against a bare loop calling 50 functions.
2. A position read, natives.GET_ENTITY_COORDS(ped, True) then p.x + p.y + p.z
   and the object's death, through the package's Vector3 against the same
   read through the shadow class of a module that swig makes on its own.

Each comparison interleaves its sides in one process (bench/measure.py).

Run: PYTHONPATH=BUILD/test-modules/release:BUILD/game/python:BUILD/bench/gta:bench \\
     /usr/bin/python3 bench/gta/bench_gta.py
"""
import os
import shutil
import sys
import tempfile

import measure

SCRIPTS = 50
IDLE_TICK = "def on_tick():\n    pass\n"
IDLE_WAIT = ("import gta\n\nasync def idle():\n    while True:\n        await gta.wait(3600000)\n\n"
             "def on_start():\n    gta.start(idle())\n")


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
        functions = [lambda: None] * SCRIPTS

        def bare():
            for f in functions:
                f()
        figures, ratio = measure.ratios({"package": runtime.tick, "bare": bare}, "package", "bare", 20000)
        runtime.exit()
    finally:
        shutil.rmtree(folder)
    return figures, ratio


def vector_read():
    from gta import natives
    import swig_natives
    ped = natives.PLAYER_PED_ID()

    def ours():
        p = natives.GET_ENTITY_COORDS(ped, True)
        p.x + p.y + p.z

    def theirs():
        p = swig_natives.GET_ENTITY_COORDS(ped, True)
        p.x + p.y + p.z
    figures, ratio = measure.ratios({"gta": ours, "swig": theirs}, "gta", "swig", 100000)
    assert type(natives.GET_ENTITY_COORDS(ped, True)).__module__ == "gta.vector"
    assert type(swig_natives.GET_ENTITY_COORDS(ped, True)).__module__ == "swig_natives"
    return figures, ratio


def main():
    figures, ratio = frame_cost()
    print(f"frame, {SCRIPTS} idle scripts: {figures['package']} ns; bare loop of {SCRIPTS} calls: "
          f"{figures['bare']} ns; ratio {ratio}")
    met = measure.goal("gta", f"frame with {SCRIPTS} idle scripts / bare loop", ratio.median, 1.5)
    figures, ratio = vector_read()
    print(f"position read, gta.Vector3: {figures['gta']} ns; swig shadow class: {figures['swig']} ns; "
          f"ratio {ratio}")
    met &= measure.goal("gta", "position read / swig shadow class", ratio.median, 0.7)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
