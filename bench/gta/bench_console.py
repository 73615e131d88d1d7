#!/usr/bin/env python3
"""Benchmarks of the package's tools for seeing and steering scripts, in one
plain interpreter with the binding's test module (_gta_native linked to the
ScriptHookV stand-in), every comparison side by side (bench/measure.py):

1. A frame with 50 idle scripts (25 with on_tick, 25 waiting in a
   coroutine) with the frame-time monitor on, against the same frame with it off.
2. What a closed console adds to a frame (its one test, against an empty
   call, as a share of the frame), and a frame with the console open and
   200 lines, in ms.
3. Reloading one script among 50 running, against importing that script
   alone into a fresh module.

Run: PYTHONPATH=BUILD/test-modules/release:BUILD/game/python:bench \\
     /usr/bin/python3 bench/gta/bench_console.py
"""
import os
import shutil
import sys
import tempfile

import measure
from idle_scripts import SCRIPTS, started_runtime as _started

# The script that is reloaded: a little work at import, as real scripts have.
RELOADED = ("import math\nfrom gta import natives, ui\n\nTABLE = [math.sin(i / 10.0) for i in range(200)]\n\n"
            "def on_tick():\n    pass\n\ndef on_key(event):\n    pass\n")


def started_runtime(folder):
    runtime = _started(folder, first=RELOADED)
    runtime.reloader.watch = False      # the folder does not change here
    return runtime


def monitor_cost(runtime):
    monitor = runtime.monitor

    def on():
        monitor.enabled = True
        runtime.tick()

    def off():
        monitor.enabled = False
        runtime.tick()
    figures, ratio = measure.ratios({"on": on, "off": off}, "on", "off", 20000)
    monitor.enabled = True
    return figures, ratio


def console_cost(runtime):
    """What a closed console adds to a frame: the one test of whether anything
    of the package is drawn, timed against an empty statement, as a share of
    the frame; and the frame with the console open."""
    console = runtime.console
    assert not runtime.overlays
    test = measure.interleaved({"test": lambda: runtime.overlays and None, "empty": lambda: None}, 200000)
    frame = measure.interleaved({"frame": runtime.tick}, 20000)["frame"]
    share = max(test["test"].median - test["empty"].median, 0.0) / frame.median
    terminals, runtime.output.terminals = runtime.output.terminals, {}
    for i in range(200):
        print("history line %d: the quick brown fox jumps over the lazy dog" % i)
    runtime.output.terminals = terminals
    assert len(runtime.output.recent) >= 200
    console.shown = True
    runtime.overlays_changed()
    opened = measure.interleaved({"open": runtime.tick}, 500)["open"]
    console.shown = False
    runtime.overlays_changed()
    return test, frame, share, opened


def _draw_nothing(now):
    pass


def reload_cost(runtime):
    from gta import loader
    from gta.script import Script
    path = os.path.join(runtime.folder, "idle00.py")

    def reload():
        assert runtime.reloader.reload("idle00")

    def alone():
        sys.modules.pop(loader.PARENT + ".alone", None)
        loader.load(Script("alone", path))
    figures, ratio = measure.ratios({"reload": reload, "alone": alone}, "reload", "alone", 200)
    assert runtime.reloader.known["idle00"].running
    return figures, ratio


def main():
    folder = tempfile.mkdtemp()
    try:
        runtime = started_runtime(folder)
        monitor, monitor_ratio = monitor_cost(runtime)
        test, frame, share, opened = console_cost(runtime)
        reload, reload_ratio = reload_cost(runtime)
        runtime.exit()
    finally:
        shutil.rmtree(folder)
    out = sys.__stdout__
    print(f"frame, {SCRIPTS} idle scripts, monitor on: {monitor['on']} ns; off: {monitor['off']} ns; "
          f"ratio {monitor_ratio}", file=out)
    met = measure.goal("console", f"frame with {SCRIPTS} idle scripts, timed / untimed", monitor_ratio.median, 1.03)
    print(f"console closed: its test per frame {test['test']} ns, against an empty call {test['empty']} ns; "
          f"frame {frame} ns", file=out)
    met &= measure.goal("console", "console closed: share of the frame", share * 100, 1.0, unit=" %")
    print(f"frame, console open with 200 lines: {opened} ns", file=out)
    met &= measure.goal("console", "frame with the console open, 200 lines", opened.median / 1e6, 0.5, unit=" ms")
    print(f"reload of one script among {SCRIPTS}: {reload['reload']} ns; its import alone: {reload['alone']} ns; "
          f"ratio {reload_ratio}", file=out)
    met &= measure.goal("console", f"reload of one script among {SCRIPTS} / its import alone",
                        reload_ratio.median, 1.5)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
