"""Frame time per script: what its handlers, coroutines and menus cost.

Reading the clock costs about as much as calling an empty handler, so the
frame turns (on_tick and coroutine steps) are timed in sampled frames only:
one frame in SAMPLE_EVERY while the scripts are cheap, and every frame once a
sampled frame shows them costly enough that timing is lost in their own time,
while the overlay is shown, or after a frame that took longer than the budget.
Event turns (loading, on_start, on_key, on_stop) are always timed.
Each script keeps a moving average over its sampled frames and a peak.

Mistakes that raise nothing are reported once per script: a turn over the
budget, and overrunning the budget frame after frame.
"""
from time import perf_counter_ns

from . import overlay

BUDGET_MS = 50.0
SAMPLE_EVERY = 128
# Sampled frames whose scripts took at least this long make every frame
# sampled: the clock then costs well under 1% of the scripts' own time.
BUSY_NS = 500_000
# After a frame over the budget, or while busy, this many frames are sampled.
CLOSE_FRAMES = 120
# A script over the budget in this many sampled frames in a row is reported.
OVERRUNS = 5
AVERAGE_WEIGHT = 0.1


class Timing:
    """The figures of one script."""
    __slots__ = ("ns", "average_ns", "peak_ns", "samples", "overruns", "told")

    def __init__(self):
        self.ns = 0             # time in the frame being sampled, and in event turns since
        self.average_ns = 0.0
        self.peak_ns = 0
        self.samples = 0
        self.overruns = 0       # sampled frames over the budget in a row
        self.told = set()       # the warnings already given


class Monitor:
    def __init__(self, report, budget_ms=BUDGET_MS):
        self.report = report            # report(script, message): a warning, once
        self.budget_ns = int(budget_ms * 1_000_000)
        self.enabled = True
        self.sampled = False            # whether this frame's turns are timed
        self.shown = False              # the overlay
        self.frame = 0
        self.close = 0                  # frames left to sample closely
        self.last = perf_counter_ns()
        self.touched = []               # timings with time in this frame

    # -- the frame -------------------------------------------------------------------

    def begin_frame(self):
        """Whether to time this frame's turns."""
        if not self.enabled:
            self.sampled = False
            return False
        self.frame += 1
        now = perf_counter_ns()
        if now - self.last > self.budget_ns:
            self.close = CLOSE_FRAMES
        self.last = now
        if self.close:
            self.close -= 1
            self.sampled = True
        else:
            self.sampled = self.shown or self.frame % SAMPLE_EVERY == 0
        return self.sampled

    def end_frame(self, scripts):
        if not self.sampled:
            return
        self.sampled = False
        total = 0
        budget = self.budget_ns
        for script in scripts:
            timing = script.timing
            ns = timing.ns
            timing.ns = 0
            total += ns
            timing.samples += 1
            if timing.samples == 1:
                timing.average_ns = float(ns)
            else:
                timing.average_ns += (ns - timing.average_ns) * AVERAGE_WEIGHT
            if ns > timing.peak_ns:
                timing.peak_ns = ns
            if ns > budget:
                timing.overruns += 1
                if timing.overruns == OVERRUNS:
                    self.warn(script, "overrun", "overran the frame budget of %g ms in %d frames in a row "
                              "(%.0f ms in the last); the game waits for it every frame: "
                              "await gta.wait() instead of blocking"
                              % (budget / 1e6, OVERRUNS, ns / 1e6))
            else:
                timing.overruns = 0
        if total >= BUSY_NS:
            self.close = max(self.close, CLOSE_FRAMES)
        self.last = perf_counter_ns()   # the time spent here is not the game's frame

    def turn(self, script, what, ns):
        """A turn that was timed: one over the budget is reported once."""
        if ns > self.budget_ns:
            self.warn(script, "turn", "took %.0f ms in one turn (%s), over the frame budget of %g ms; "
                      "the game stood still meanwhile: await gta.wait() instead of blocking "
                      "(time.sleep, long loops)" % (ns / 1e6, what, self.budget_ns / 1e6))
            self.close = CLOSE_FRAMES

    def warn(self, script, kind, message):
        told = script.timing.told
        if kind not in told:
            told.add(kind)
            self.report(script, message)

    # -- showing ---------------------------------------------------------------------

    def slowest(self, scripts, count=5):
        measured = [s for s in scripts if s.timing.samples]
        return sorted(measured, key=lambda s: s.timing.average_ns, reverse=True)[:count]

    def summary(self, scripts):
        """The exit line of the slowest scripts, or None."""
        slow = self.slowest(scripts)
        if not slow:
            return None
        return "slowest scripts (average, peak per frame): " + ", ".join(
            "%s %s, %s" % (s.name, milliseconds(s.timing.average_ns), milliseconds(s.timing.peak_ns))
            for s in slow)

    def draw(self, scripts):
        rows = sorted(scripts, key=lambda s: s.timing.average_ns, reverse=True)[:20]
        left, top, width = 0.70, 0.06, 0.29
        overlay.box(left, top, width, overlay.LINE_HEIGHT * (len(rows) + 1) + 0.008)
        overlay.text(left + 0.005, top + 0.003, "script             avg       peak", overlay.YELLOW)
        for index, script in enumerate(rows):
            timing = script.timing
            colour = overlay.WHITE if script.running else overlay.GREY
            if timing.peak_ns > self.budget_ns:
                colour = overlay.RED
            overlay.text(left + 0.005, top + 0.003 + (index + 1) * overlay.LINE_HEIGHT,
                         "%-16s %9s %9s" % (overlay.fit(script.name, 16), milliseconds(timing.average_ns),
                                            milliseconds(timing.peak_ns)), colour)


def milliseconds(ns):
    return "%.3f ms" % (ns / 1e6)
