#!/usr/bin/env python3
"""Benchmarks of the gta object model, each side by side with its baseline
in one run (bench/measure.py):

1. ped.position and vehicle.speed against the raw native calls that they
   make (DOES_ENTITY_EXIST, then GET_ENTITY_COORDS or GET_ENTITY_SPEED), in
   one plain interpreter with the binding's test module. Two baselines: the
   natives as bound functions, and as a script writes them (natives.NAME).
2. import gta with every module of the object model, menus and settings,
   against importing the swig-made proxy module of the whole catalogue and
   its C module, each in a fresh interpreter, taking turns.
3. One frame's drawing of an open menu of 20 items, in the simulated game
   (tolvane-game, its world answering the text and rectangle natives).

Run: cmake --build BUILD --target bench_objects (with -DTOLVANE_BENCH=ON);
--only properties|import|menu runs one of them alone.
"""
import argparse
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import textwrap

import measure

NUMBER = 20000
ROUNDS = 15
IMPORT_ROUNDS = 21
MODULES = ("entity", "ped", "vehicle", "model", "player", "world", "game", "blip", "camera", "menu", "settings")


def bench_properties():
    import gamesim
    import gta
    from gta import natives, turn
    from gta.ped import Ped
    from gta.vehicle import Vehicle
    # The stand-in has no world: it is told that the entity exists.
    gamesim.set_result(0x7239B21A38F536BA, struct.pack("<i", 1))      # DOES_ENTITY_EXIST
    turn.enter(gta._runtime)
    h = 1
    ped, vehicle = Ped(h), Vehicle(h)
    ex, co, sp = natives.DOES_ENTITY_EXIST, natives.GET_ENTITY_COORDS, natives.GET_ENTITY_SPEED
    met = True
    for label, ours, bound, written in (
            ("ped.position", lambda: ped.position, lambda: ex(h) and co(h, False),
             lambda: natives.DOES_ENTITY_EXIST(h) and natives.GET_ENTITY_COORDS(h, False)),
            ("vehicle.speed", lambda: vehicle.speed, lambda: ex(h) and sp(h),
             lambda: natives.DOES_ENTITY_EXIST(h) and natives.GET_ENTITY_SPEED(h))):
        sides = {"ours": ours, "bound": bound, "written": written}
        figures, to_bound = measure.ratios(sides, "ours", "bound", NUMBER, ROUNDS)
        _, to_written = measure.ratios(sides, "ours", "written", NUMBER, ROUNDS)
        print("%s: ours %s ns, raw natives as bound functions %s ns, as natives.NAME %s ns"
              % (label, figures["ours"], figures["bound"], figures["written"]))
        print("  ratio to bound functions %s, to natives.NAME %s" % (to_bound, to_written))
        met &= measure.goal("objects", "%s / its raw natives (bound functions)" % label, to_bound.median, 1.3)
        measure.goal("objects", "%s / its raw natives (natives.NAME)" % label, to_written.median, 1.3)
    turn.leave()
    gamesim.clear_all_results()
    return met


def _import_ms(statement):
    # The libraries that both modules link (the ScriptHookV stand-in, the C++
    # runtime), threading, which the plug-in imports before the package, and
    # _gta_turns, built into the plug-in, are loaded first: only the modules'
    # own import is timed.
    code = ("import time, threading, _gta_native_minimum, _gta_turns\n"
            "t = time.perf_counter()\n%s\nprint(time.perf_counter() - t)" % statement)
    # Both sides import from .pyc files, as the game does after its first start.
    env = {k: v for k, v in os.environ.items() if k != "PYTHONDONTWRITEBYTECODE"}
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True, env=env)
    return float(run.stdout) * 1e3


def bench_import():
    statements = {"gta": "import gta\n" + "".join("import gta.%s\n" % m for m in MODULES),
                  "bare": "import gta", "swig": "import gta_native_swig"}
    for statement in statements.values():
        _import_ms(statement)   # compiles what is not compiled yet: every round reads .pyc files
    samples = {key: [] for key in statements}
    ratios, bare_ratios = [], []
    order = list(statements)
    for _ in range(IMPORT_ROUNDS):
        random.shuffle(order)
        one = {key: _import_ms(statements[key]) for key in order}
        for key, value in one.items():
            samples[key].append(value)
        ratios.append(one["gta"] / one["swig"])
        bare_ratios.append(one["bare"] / one["swig"])
    figure = {key: measure.Figure(statistics.median(v), min(v), max(v)) for key, v in samples.items()}
    ratio = measure.Figure(statistics.median(ratios), min(ratios), max(ratios))
    bare = measure.Figure(statistics.median(bare_ratios), min(bare_ratios), max(bare_ratios))
    print("import, ms: gta with its %d object-model modules %s, gta alone %s, swig proxy + C module %s"
          % (len(MODULES), figure["gta"], figure["bare"], figure["swig"]))
    print("  ratio to swig: with every module %s, alone %s" % (ratio, bare))
    return measure.goal("objects", "import gta with every module / swig proxy + C module", ratio.median, 1.0)


MENU_SCRIPT = """
    import time
    from gta.menu import Action, Menu, Slider, Toggle
    items = []
    for i in range(20):
        items.append((Action("Action %d" % i, print), Toggle("Toggle %d" % i),
                      Slider("Slider %d" % i, 5, 0, 10))[i % 3])
    menu = Menu("Bench", items, visible_rows=20)
    times = []
    def on_tick():
        start = time.perf_counter()
        menu.draw()
        times.append(time.perf_counter() - start)
    def on_stop():
        with open(RESULT, "w") as f:
            f.write(" ".join("%.9f" % t for t in times[20:]))
"""


def bench_menu(game, staged, frames=400):
    root = tempfile.mkdtemp()
    try:
        shutil.copytree(staged, os.path.join(root, "python"), ignore=shutil.ignore_patterns("scripts", "__pycache__"))
        os.makedirs(os.path.join(root, "python", "scripts"))
        result = os.path.join(root, "times.txt")
        with open(os.path.join(root, "python", "scripts", "bench_menu.py"), "w") as f:
            f.write("RESULT = %r\n" % result + textwrap.dedent(MENU_SCRIPT))
        # This process's PYTHONPATH names the staged package: the game must
        # find the package and the script of its own folder.
        env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
        subprocess.run([game, "--dir", root, "--frames", str(frames), "--fps", "0"], capture_output=True,
                       check=True, env=env)
        with open(result) as f:
            times = [float(t) * 1e3 for t in f.read().split()]
    finally:
        shutil.rmtree(root)
    quartiles = statistics.quantiles(times, n=4)
    median = statistics.median(times)
    print("menu of 20 items, one frame's drawing: %.3f ms (quartiles %.3f-%.3f, %d frames)"
          % (median, quartiles[0], quartiles[2], len(times)))
    return measure.goal("objects", "open menu of 20 items, drawing per frame", median, 0.3, unit=" ms")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--staged", required=True)
    parser.add_argument("--only", choices=("properties", "import", "menu"),
                        help="run this benchmark alone (all three by default)")
    options = parser.parse_args()
    benches = {"properties": bench_properties, "import": bench_import,
               "menu": lambda: bench_menu(options.game, options.staged)}
    met = True
    for name, bench in benches.items():
        if options.only in (None, name):
            met &= bench()
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
