#!/usr/bin/env python3
"""Benchmarks of the gta package, in one plain interpreter with the binding's
test module (_gta_native linked to the ScriptHookV stand-in):

1. The package's per-frame cost with 50 idle scripts, half with an on_tick
   and half waiting in a coroutine, against a bare loop calling 50 functions.
2. gta.natives with today's names against the same module with the
   catalogue's names only (its body as it was before today's names): the
   names cost nothing at import; and the first of today's names that a
   script asks for, which reads them, against that same import.
3. natives.invoke by hash against the binding's own function of the same
   native: GET_PLAYER_PED (one int) and SET_ENTITY_COORDS (eight arguments).
4. A position read, natives.GET_ENTITY_COORDS(ped, True) then p.x + p.y + p.z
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
from idle_scripts import SCRIPTS, started_runtime


def frame_cost():
    folder = tempfile.mkdtemp()
    try:
        runtime = started_runtime(folder)
        functions = [lambda: None] * SCRIPTS

        def bare():
            for f in functions:
                f()
        figures, ratio = measure.ratios({"package": runtime.tick, "bare": bare}, "package", "bare", 20000)
        runtime.exit()
    finally:
        shutil.rmtree(folder)
    return figures, ratio


# gta.natives as it was with the catalogue's names only.
CATALOGUE_ONLY = """
import _gta_native
def _is_native(name):
    return not name.startswith("__") and (name == name.upper() or name.startswith("_0x"))
globals().update((name, getattr(_gta_native, name)) for name in dir(_gta_native) if _is_native(name))
del _is_native
"""


def natives_import():
    import importlib.util
    import types
    # The module's file, without importing the package around it.
    path = os.path.join(os.path.dirname(importlib.util.find_spec("gta").origin), "natives.py")
    with open(path, encoding="utf-8") as f:
        ours = compile(f.read(), path, "exec")
    baseline = compile(CATALOGUE_ONLY, path, "exec")

    def body(code, then=None):
        def run():
            module = types.ModuleType("gta.natives")
            module.__file__ = path
            exec(code, module.__dict__)
            if then:
                then(module)
        return run

    def today(module):
        module.BEGIN_TEXT_COMMAND_THEFEED_POST
    sides = {"names": body(ours), "names, first today's name": body(ours, today), "catalogue": body(baseline)}
    figures = measure.interleaved(sides, 20, rounds=15)
    return figures, {key: figures[key].ratio(figures["catalogue"]) for key in ("names", "names, first today's name")}


def invoke_call():
    import _gta_native
    import _tolvane
    invoke, player_ped, set_coords = _tolvane.invoke, _gta_native.GET_PLAYER_PED, _gta_native.SET_ENTITY_COORDS
    results = {}
    for label, ours, theirs in [
            ("GET_PLAYER_PED", lambda: invoke(0x43A66C31C68491C0, 0), lambda: player_ped(0)),
            ("SET_ENTITY_COORDS", lambda: invoke(0x06843DA7060A026B, 1, 1.0, 2.0, 3.0, False, False, False, True,
                                                 result=None),
             lambda: set_coords(1, 1.0, 2.0, 3.0, False, False, False, True))]:
        results[label] = measure.ratios({"invoke": ours, "binding": theirs}, "invoke", "binding", 100000)
    return results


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
    figures, ratio = natives_import()
    print(f"gta.natives import: with today's names {figures['names']} ns, catalogue's only "
          f"{figures['catalogue']} ns; first today's name after import {figures['names, first today' + chr(39) + 's name']} ns")
    met &= measure.goal("gta", "gta.natives import with today's names / catalogue's only", ratio["names"], 1.05)
    met &= measure.goal("gta", "gta.natives import and first today's name / import", ratio["names, first today's name"], 3.0)
    for label, (figures, ratio) in invoke_call().items():
        print(f"{label}: invoke {figures['invoke']} ns; binding {figures['binding']} ns; ratio {ratio}")
        met &= measure.goal("gta", f"natives.invoke / binding function, {label}", ratio.median, 1.3)
    figures, ratio = vector_read()
    print(f"position read, gta.Vector3: {figures['gta']} ns; swig shadow class: {figures['swig']} ns; "
          f"ratio {ratio}")
    met &= measure.goal("gta", "position read / swig shadow class", ratio.median, 0.7)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
