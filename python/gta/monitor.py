"""Frame time per script: what its handlers, coroutines and menus cost.

Reading the clock costs about as much as calling an empty handler, so the
frame's turns are timed in sampled frames only: one frame in SAMPLE_EVERY
while the scripts are cheap, and every frame while the overlay or the console
is shown, once
a sampled frame shows the scripts costly enough that timing is lost in their
own time, or after a turn over the budget. Outside sampled frames the frame
pays one counter. Each script keeps a moving average over its sampled frames
and a peak.

Mistakes that raise nothing are reported once per script: a turn over the
budget (seen in every frame, from the clock that the watchdog reads between
every two turns), and overrunning the budget frame after frame.
"""
from . import overlay

BUDGET_MS = 50.0
SAMPLE_EVERY = 1024
# Sampled frames whose scripts took at least this long make every frame
# sampled: the clock then costs well under 1% of the scripts' own time.
BUSY_NS = 500_000
# After a long turn, or while busy, this many frames are sampled.
CLOSE_FRAMES = 120
# A script over the budget in this many sampled frames in a row is reported.
OVERRUNS = 5
AVERAGE_WEIGHT = 0.2


class Timing:
    """The figures of one script."""
    __slots__ = ("ns", "average_ns", "peak_ns", "sample", "overruns", "told")

    def __init__(self):
        self.ns = 0             # time in the frame being sampled
        self.average_ns = 0.0   # as of sample number `sample`
        self.peak_ns = 0
        self.sample = 0         # the last sample that had time of this script
        self.overruns = 0       # sampled frames over the budget in a row
        self.told = set()       # the warnings already given


class Monitor:
    def __init__(self, report, budget_ms=BUDGET_MS):
        self.report = report            # report(script, message): a warning, once
        self.budget_ns = int(budget_ms * 1_000_000)
        self.enabled = True
        self.sampled = False            # whether this frame's turns are timed
        self.shown = False              # the overlay
        self.watched = False            # the overlay or the console shows the figures
        self.countdown = 1              # frames until the next sample
        self.samples = 0
        self.close = 0                  # frames left to sample closely
        self.touched = []               # scripts with time in this sampled frame

    # -- the frame -------------------------------------------------------------------

    def begin_sample(self):
        """Called when the countdown has run out: whether this frame is timed."""
        if not self.enabled:
            self.countdown = SAMPLE_EVERY
            return False
        if self.close > 0:
            self.close -= 1
            self.countdown = 1
        else:
            self.countdown = 1 if self.watched else SAMPLE_EVERY
        self.samples += 1
        self.sampled = True
        return True

    def end_frame(self):
        self.sampled = False
        sample = self.samples
        budget = self.budget_ns
        weight = AVERAGE_WEIGHT
        keep = 1.0 - weight
        total = 0
        for script in self.touched:
            timing = script.timing
            last = timing.sample
            if last == sample:
                continue            # counted already (one script, several turns)
            ns = timing.ns
            timing.ns = 0
            timing.sample = sample
            total += ns
            if not last:
                timing.average_ns = float(ns)
            elif last == sample - 1:
                timing.average_ns = timing.average_ns * keep + ns * weight
            else:
                timing.average_ns = decayed(timing.average_ns, sample - last - 1) * keep + ns * weight
            if ns > timing.peak_ns:
                timing.peak_ns = ns
            if ns > budget:
                timing.overruns += 1
                if timing.overruns == OVERRUNS:
                    self.warn(script, "overrun", "overran the frame budget of %g ms in %d sampled frames in a "
                              "row (%.0f ms in the last); the game waits for it every frame: "
                              "await gta.wait() instead of blocking" % (budget / 1e6, OVERRUNS, ns / 1e6))
            elif timing.overruns:
                timing.overruns = 0
        self.touched.clear()
        if total >= BUSY_NS:
            self.close = max(self.close, CLOSE_FRAMES)
            self.countdown = 1

    def turn(self, script, what, ns):
        """A turn that was timed: one over the budget is reported once."""
        if ns > self.budget_ns:
            self.warn(script, "turn", "took %.0f ms in one turn (%s), over the frame budget of %g ms; "
                      "the game stood still meanwhile: await gta.wait() instead of blocking "
                      "(time.sleep, long loops)" % (ns / 1e6, what, self.budget_ns / 1e6))
            self.close = CLOSE_FRAMES
            self.countdown = 1

    def warn(self, script, kind, message):
        told = script.timing.told
        if kind not in told:
            told.add(kind)
            self.report(script, message)

    def average(self, timing):
        """The moving average now, in ns."""
        if not timing.sample:
            return 0.0
        # The sample in progress has not had its turns yet.
        return decayed(timing.average_ns, self.samples - timing.sample - self.sampled)

    # -- showing ---------------------------------------------------------------------

    def slowest(self, scripts, count=5):
        measured = [s for s in scripts if s.timing.sample]
        return sorted(measured, key=lambda s: self.average(s.timing), reverse=True)[:count]

    def summary(self, scripts):
        """The exit line of the slowest scripts, or None."""
        slow = self.slowest(scripts)
        if not slow:
            return None
        return "slowest scripts (average, peak per frame): " + ", ".join(
            "%s %s, %s" % (s.name, milliseconds(self.average(s.timing)), milliseconds(s.timing.peak_ns))
            for s in slow)

    def draw(self, scripts):
        rows = sorted(scripts, key=lambda s: self.average(s.timing), reverse=True)[:20]
        left, top, width = 0.70, 0.06, 0.29
        # Columns of their own: the game's fonts are proportional.
        columns = (left + 0.005, left + 0.14, left + 0.215)
        overlay.box(left, top, width, overlay.LINE_HEIGHT * (len(rows) + 1) + 0.008)
        for x, title in zip(columns, ("script", "average", "peak")):
            overlay.text(x, top + 0.003, title, overlay.YELLOW)
        for index, script in enumerate(rows):
            timing = script.timing
            colour = overlay.WHITE if script.running else overlay.GREY
            if timing.peak_ns > self.budget_ns:
                colour = overlay.RED
            y = top + 0.003 + (index + 1) * overlay.LINE_HEIGHT
            cells = (overlay.fit(script.name, 24), milliseconds(self.average(timing)), milliseconds(timing.peak_ns))
            for x, cell in zip(columns, cells):
                overlay.text(x, y, cell, colour)


def milliseconds(ns):
    return "%.3f ms" % (ns / 1e6)


def decayed(average, missed):
    """An average after sampled frames in which its script had no time."""
    return average * (1 - AVERAGE_WEIGHT) ** missed if missed > 0 else average
