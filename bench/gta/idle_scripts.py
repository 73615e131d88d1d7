"""The idle scripts that the package's frame benchmarks run: half of them
tick, half wait in a coroutine."""
import os

SCRIPTS = 50
IDLE_TICK = "def on_tick():\n    pass\n"
IDLE_WAIT = ("import gta\n\nasync def idle():\n    while True:\n        await gta.wait(3600000)\n\n"
             "def on_start():\n    gta.start(idle())\n")


def started_runtime(folder, first=None):
    """The package's runtime started on SCRIPTS idle scripts written to the
    folder, after one frame; `first`, when given, is the text of the first."""
    import gta
    for i in range(SCRIPTS):
        with open(os.path.join(folder, "idle%02d.py" % i), "w") as f:
            f.write(first if i == 0 and first is not None else IDLE_TICK if i % 2 == 0 else IDLE_WAIT)
    runtime = gta._runtime
    runtime.folder = folder
    runtime.init()
    runtime.tick()
    assert len(runtime.tickers) == SCRIPTS // 2
    assert sum(len(s.tasks) for s in runtime.scripts) == SCRIPTS // 2
    return runtime
