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
4. The game's start with the package, from the interpreter's site import to
   the end of gta._init() with one idle script loaded, against the same start
   with a bare package of four empty entry points: a figure, not a goal.

Run: cmake --build BUILD --target bench_objects (with -DTOLVANE_BENCH=ON);
--only properties|import|menu|start runs one of them alone.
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


def _game_folder(root, staged, scripts):
    """A game folder in root: the staged package and the given scripts."""
    shutil.copytree(staged, os.path.join(root, "python"), ignore=shutil.ignore_patterns("scripts", "__pycache__"))
    os.makedirs(os.path.join(root, "python", "scripts"))
    for name, text in scripts.items():
        with open(os.path.join(root, "python", "scripts", name), "w") as f:
            f.write(text)


def _run_game(game, root, frames, **extra_env):
    # This process's PYTHONPATH names the staged package: the game must
    # find the package and the script of its own folder.
    env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
    env.update(extra_env)
    subprocess.run([game, "--dir", root, "--frames", str(frames), "--fps", "0"], capture_output=True,
                   check=True, env=env)


def bench_menu(game, staged, frames=400):
    root = tempfile.mkdtemp()
    try:
        result = os.path.join(root, "times.txt")
        _game_folder(root, staged, {"bench_menu.py": "RESULT = %r\n" % result + textwrap.dedent(MENU_SCRIPT)})
        _run_game(game, root, frames)
        with open(result) as f:
            times = [float(t) * 1e3 for t in f.read().split()]
    finally:
        shutil.rmtree(root)
    quartiles = statistics.quantiles(times, n=4)
    median = statistics.median(times)
    print("menu of 20 items, one frame's drawing: %.3f ms (quartiles %.3f-%.3f, %d frames)"
          % (median, quartiles[0], quartiles[2], len(times)))
    return measure.goal("objects", "open menu of 20 items, drawing per frame", median, 0.3, unit=" ms")


# The clock starts as the interpreter imports site, before the plug-in imports
# anything; the time is read when the start is over.
START_CLOCK = "import builtins, time\nbuiltins.bench_site_time = time.perf_counter()\n"
START_READ = ("import builtins, time\n"
              "def start_over():\n"
              "    with open(RESULT, 'a') as f:\n"
              "        f.write('%.9f\\n' % (time.perf_counter() - builtins.bench_site_time))\n")
# The package's start: its import and _init(), which loads the scripts and
# runs their on_start, the last thing of the start.
START_SCRIPT = START_READ + "def on_start():\n    start_over()\n"
BARE_PACKAGE = (START_READ + "def _init():\n    start_over()\n"
                "def _tick():\n    pass\n"
                "def _key(key, down, alt=False, ctrl=False, shift=False):\n    pass\n"
                "def _exit():\n    pass\n")
START_ROUNDS = 21


def bench_start(game, staged):
    root = tempfile.mkdtemp()
    try:
        clock = os.path.join(root, "clock")
        os.makedirs(clock)
        with open(os.path.join(clock, "sitecustomize.py"), "w") as f:
            f.write(START_CLOCK)
        folders, results = {}, {}
        for side in ("package", "bare"):
            folders[side] = os.path.join(root, side)
            results[side] = os.path.join(root, side + ".txt")
            result = "RESULT = %r\n" % results[side]
            _game_folder(folders[side], staged, {"start.py": result + START_SCRIPT} if side == "package" else {})
            if side == "bare":
                shutil.rmtree(os.path.join(folders[side], "python", "gta"))
                os.makedirs(os.path.join(folders[side], "python", "gta"))
                with open(os.path.join(folders[side], "python", "gta", "__init__.py"), "w") as f:
                    f.write(result + BARE_PACKAGE)
        order = list(folders)
        for _ in range(START_ROUNDS + 1):      # the first round writes the .pyc files
            random.shuffle(order)
            for side in order:
                _run_game(game, folders[side], 1, PYTHONPATH=clock)
        times = {}
        for side, path in results.items():
            with open(path) as f:
                times[side] = [float(t) * 1e3 for t in f.read().split()][1:]
    finally:
        shutil.rmtree(root)
    figure = {side: measure.Figure(statistics.median(v), min(v), max(v)) for side, v in times.items()}
    own = [p - b for p, b in zip(times["package"], times["bare"])]
    print("game start to the end of gta._init(), ms: with the package and one idle script %s, with a bare package "
          "of four entry points %s; the package's own %.3g" % (figure["package"], figure["bare"], statistics.median(own)))
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--staged", required=True)
    parser.add_argument("--only", choices=("properties", "import", "menu", "start"),
                        help="run this benchmark alone (all four by default)")
    options = parser.parse_args()
    benches = {"properties": bench_properties, "import": bench_import,
               "menu": lambda: bench_menu(options.game, options.staged),
               "start": lambda: bench_start(options.game, options.staged)}
    met = True
    for name, bench in benches.items():
        if options.only in (None, name):
            met &= bench()
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
