#!/usr/bin/env python3
"""Benchmarks _gta_native against SWIG's module and a hand-written minimum.

    cmake --build BUILD --target bench_natives        (BUILD made with -DTOLVANE_BENCH=ON)

All three modules live in this one process and call the same ScriptHookV
stand-in. Printed: nanoseconds per call of the module's function object (the
median of interleaved rounds and their spread, the cost of an empty statement
taken off), import
time of each C module (in fresh interpreters that have already loaded the
libraries all three share), stripped library size, and the CPU time of a
clean build of each on one job (Ninja build folders only; it deletes and
rebuilds the objects of the two targets).
"""
import argparse
import importlib.util
import os
import random
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import timeit
import typing

import _gta_native
import gamesim  # noqa: F401  (after _gta_native: the stand-in is then mapped)
import gta_native_swig
import _gta_native_swig
import _gta_native_minimum
import measure

DRAW_MARKER_ARGS = ("0, 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, "
                    "255, 128, 0, 100, False, True, 2, False, 'helicopterhud', 'hud_lock', False")
CASES = [
    # name, native, arguments, goal: (peer, at most this ratio)
    ("GET_PLAYER_PED(0)", "GET_PLAYER_PED", "0", ("minimum", 1.1)),
    ("GET_ENTITY_COORDS(1, True), class registered, object dies", "GET_ENTITY_COORDS", "1, True",
     ("swig", 0.6)),
    ("SET_ENTITY_COORDS (8 arguments)", "SET_ENTITY_COORDS", "1, 1.0, 2.0, 3.0, False, False, False, True",
     ("minimum", 1.1)),
    ('GET_HASH_KEY("adder")', "GET_HASH_KEY", "'adder'", ("minimum", 1.2)),
    ("DRAW_MARKER, two texts", "DRAW_MARKER", DRAW_MARKER_ARGS, ("minimum", 1.15)),
]
REPEATS = 25


def per_call(functions, arguments, number, statement="f({arguments})"):
    """ns per call of each function, round by round. The functions take turns
    within each round, in an order shuffled per round, so that a burst of
    load or a warming cache hits all of them alike."""
    empty = timeit.Timer("pass")
    timers = {key: timeit.Timer(statement.format(arguments=arguments), globals={"f": function})
              for key, function in functions.items()}
    samples = {key: [] for key in functions}
    order = list(timers)
    for _ in range(REPEATS):
        random.shuffle(order)
        for key in order:
            gamesim.clear_calls()
            run = timers[key].timeit(number)
            samples[key].append((run - empty.timeit(number)) / number * 1e9)
    return samples


def summary(values):
    """The median of values and their spread."""
    return Figure(statistics.median(values), min(values), max(values))


def paired_ratio(samples, ours, peer):
    """The median of the rounds' ratios: a slow phase of the machine falls on
    both sides of a round."""
    return summary([a / b for a, b in zip(samples[ours], samples[peer])])


class Figure(typing.NamedTuple):
    median: float
    low: float
    high: float

    def __str__(self):
        return f"{self.median:6.1f} ({self.low:.0f}-{self.high:.0f})"


def register_package_class(package_dir):
    """The script package's own Vector3 class, registered as the game does."""
    located = importlib.util.spec_from_file_location("gta_vector", os.path.join(package_dir, "vector.py"))
    module = importlib.util.module_from_spec(located)
    located.loader.exec_module(module)
    return module.Vector3


def verdict(ratio, limit):
    return "ok" if ratio <= limit else "MISSED"


MET = []


def bench_calls(number, package_dir):
    ours_class = register_package_class(package_dir)
    assert type(_gta_native.GET_ENTITY_COORDS(1, True)) is ours_class
    assert type(_gta_native_swig.GET_ENTITY_COORDS(1, True)) is gta_native_swig.Vector3
    modules = {"ours": _gta_native, "swig": _gta_native_swig, "minimum": _gta_native_minimum}
    # Warm up: the first timings of a process run slow.
    per_call({key: module.GET_PLAYER_PED for key, module in modules.items()}, "0", number)
    print(f"Per call, ns: median of {REPEATS} rounds of {number} calls (lowest-highest), empty statement "
          "taken off; ratios: the median of the rounds' ratios")
    print(f"  {'case':58} {'ours':>16} {'swig':>16} {'min':>16} {'/swig':>6} {'/min':>6}  goal")
    for name, native, arguments, (peer, limit) in CASES:
        samples = per_call({key: getattr(module, native) for key, module in modules.items()}, arguments, number)
        times = {key: summary(values) for key, values in samples.items()}
        to_swig = paired_ratio(samples, "ours", "swig")
        to_min = paired_ratio(samples, "ours", "minimum")
        to_peer = to_swig if peer == "swig" else to_min
        ratio = to_peer.median
        goal = (f"<= {limit} x {peer}: {verdict(ratio, limit)} (rounds {to_peer.low:.2f}-{to_peer.high:.2f}); "
                f"below swig: {verdict(to_swig.median, 1.0)}")
        print(f"  {name:58} {times['ours']!s:>16} {times['swig']!s:>16} {times['minimum']!s:>16} "
              f"{to_swig.median:6.2f} {to_min.median:6.2f}  {goal}")
        MET.append(measure.goal("natives", f"{name} / {peer}", ratio, limit))
    bench_field_reads(modules, number)


def bench_field_reads(modules, number):
    """.x, .y and .z of a Vector3 result: the result with the reads, less the
    result alone, for the package's class and swig's shadow class."""
    sides = {key: modules[key].GET_ENTITY_COORDS for key in ("ours", "swig")}
    reads = per_call(sides, "1, True", number, "p = f({arguments}); p.x; p.y; p.z")
    results = per_call(sides, "1, True", number, "p = f({arguments})")
    ours, swig = (statistics.median(reads[key]) - statistics.median(results[key]) for key in ("ours", "swig"))
    print(f"  {'.x .y .z of a GET_ENTITY_COORDS result':58} {ours:16.1f} {swig:16.1f} {'':>16} "
          f"{ours / swig:6.2f}")
    MET.append(measure.goal("natives", ".x .y .z of a Vector3 result / swig", ours / swig, 0.5))


def import_time(module, runs=15):
    # The minimum module brings in what all three link (the stand-in and the
    # C++ runtime), so that only the module's own loading is measured.
    code = ("import time, _gta_native_minimum; t = time.perf_counter(); import " + module +
            "; print(time.perf_counter() - t)")
    samples = []
    for _ in range(runs):
        run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
        samples.append(float(run.stdout) * 1e3)
    return statistics.median(samples)


def bench_import():
    ours, swig = import_time("_gta_native"), import_time("_gta_native_swig")
    print(f"Import of the C module, ms (median of 15 fresh interpreters): ours {ours:.2f}, "
          f"swig {swig:.2f}, ratio {ours / swig:.2f}")
    MET.append(measure.goal("natives", "import of the C module / swig", ours / swig, 0.5))


def stripped_size(path):
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "stripped.so")
        subprocess.run(["strip", "--strip-all", "-o", copy, path], check=True)
        return os.path.getsize(copy)


def bench_size(ours_path, swig_path):
    ours, swig = stripped_size(ours_path), stripped_size(swig_path)
    print(f"Stripped library, bytes: ours {ours}, swig {swig}, ratio {ours / swig:.2f}")
    MET.append(measure.goal("natives", "stripped library / swig", ours / swig, 0.4))


def ninja_inputs(build_dir, target):
    run = subprocess.run(["ninja", "-C", build_dir, "-t", "query", target], capture_output=True,
                         text=True, check=True)
    inputs, section = [], None
    for line in run.stdout.splitlines():
        stripped = line.strip()
        if stripped.startswith(("input:", "outputs:")):
            section = stripped.split(":")[0]
        elif section == "input" and not stripped.startswith("|"):
            inputs.append(stripped)
    return inputs


def clean_build(build_dir, target, extra_removals=()):
    """CPU and wall seconds of rebuilding target's objects on one job."""
    objects = [p for p in ninja_inputs(build_dir, target) if p.endswith(".o")]
    for path in objects + [target] + list(extra_removals):
        full = os.path.join(build_dir, path)
        if os.path.exists(full):
            os.remove(full)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(["ninja", "-C", build_dir, "-j1", target], check=True, stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall, len(objects)


def bench_build(build_dir, ours_path, swig_path):
    if not os.path.exists(os.path.join(build_dir, "build.ninja")) or shutil.which("ninja") is None:
        print("Clean build on one job: needs a Ninja build folder (cmake -G Ninja); skipped")
        return
    ours_target = os.path.relpath(ours_path, build_dir)
    swig_target = os.path.relpath(swig_path, build_dir)
    pch = [p for p in subprocess.run(["ninja", "-C", build_dir, "-t", "targets", "all"], capture_output=True,
                                     text=True, check=True).stdout.split("\n")
           if "gta_native_module.dir/cmake_pch.hxx.gch" in p]
    ours = clean_build(build_dir, ours_target, [p.split(":")[0] for p in pch])
    swig = clean_build(build_dir, swig_target)
    print(f"Clean build on one job, CPU s (wall s): ours {ours[0]:.1f} ({ours[1]:.1f}, {ours[2]} objects), "
          f"swig's compile {swig[0]:.1f} ({swig[1]:.1f}), ratio {ours[0] / swig[0]:.2f}")
    MET.append(measure.goal("natives", "clean build on one job / swig", ours[0] / swig[0], 0.5))


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--package", required=True, help="the gta package folder (its vector.py)")
    parser.add_argument("--ours", required=True)
    parser.add_argument("--swig", required=True)
    parser.add_argument("--calls", type=int, default=20000)
    parser.add_argument("--no-build", action="store_true", help="skip the clean build timing")
    parser.add_argument("--build-only", action="store_true", help="only the clean build timing")
    options = parser.parse_args(argv[1:])
    print(f"Python {sys.version.split()[0]}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
    if not options.build_only:
        bench_calls(options.calls, options.package)
        bench_import()
        bench_size(options.ours, options.swig)
    if not options.no_build:
        bench_build(options.build_dir, options.ours, options.swig)
    return 0 if all(MET) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
