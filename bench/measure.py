"""What the Python benchmarks share: side-by-side timing and the goal table.

Every comparison runs its sides in one process, taking turns within each
round in an order shuffled per round, so that a burst of load hits all sides
alike; a figure is the median of the rounds, with their spread.

Goals go to the file named by TOLVANE_BENCH_GOALS (tools/bench.sh sets it),
one tab-separated row each: area, measure, figure, goal, verdict. The same
rows are printed, so a benchmark run by hand shows its verdicts too.
"""
from __future__ import annotations

import os
import random
import statistics
import timeit
from typing import Callable, Mapping, NamedTuple

GOALS_VARIABLE = "TOLVANE_BENCH_GOALS"


class Figure(NamedTuple):
    median: float
    low: float
    high: float

    def __str__(self) -> str:
        return f"{self.median:.3g} ({self.low:.3g}-{self.high:.3g})"

    def ratio(self, other: Figure) -> float:
        return self.median / other.median


def interleaved(sides: Mapping[str, Callable[[], object]], number: int, rounds: int = 11,
                before_each: Callable[[], object] | None = None) -> dict[str, Figure]:
    """ns per call of each side's callable."""
    timers = {key: timeit.Timer(side) for key, side in sides.items()}
    samples: dict[str, list[float]] = {key: [] for key in sides}
    order = list(sides)
    for _ in range(rounds):
        random.shuffle(order)
        for key in order:
            if before_each is not None:
                before_each()
            samples[key].append(timers[key].timeit(number) / number * 1e9)
    return {key: Figure(statistics.median(v), min(v), max(v)) for key, v in samples.items()}


def ratios(sides: Mapping[str, Callable[[], object]], ours: str, baseline: str, number: int,
           rounds: int = 11) -> tuple[dict[str, Figure], Figure]:
    """The sides' figures, and the per-round ratio of ours to the baseline:
    paired rounds keep a slow phase of the machine out of the ratio."""
    per_round: list[float] = []
    figures: dict[str, list[float]] = {key: [] for key in sides}
    for _ in range(rounds):
        one = interleaved(sides, number, rounds=1)
        for key, figure in one.items():
            figures[key].append(figure.median)
        per_round.append(one[ours].median / one[baseline].median)
    summary = {key: Figure(statistics.median(v), min(v), max(v)) for key, v in figures.items()}
    return summary, Figure(statistics.median(per_round), min(per_round), max(per_round))


def goal(area: str, measure: str, figure: float, limit: float, *, unit: str = "x",
         at_most: bool = True) -> bool:
    """Records one goal's verdict and returns whether it was met."""
    met = figure <= limit if at_most else figure >= limit
    relation = "<=" if at_most else ">="
    row = [area, measure, f"{figure:.2f}{unit}", f"{relation} {limit:g}{unit}", "met" if met else "MISSED"]
    print("goal: " + " | ".join(row))
    path = os.environ.get(GOALS_VARIABLE)
    if path:
        with open(path, "a", encoding="utf-8") as rows:
            rows.write("\t".join(row) + "\n")
    return met
