#!/usr/bin/env python3
"""Prints the goals that the benchmarks recorded as one table; exits 1 when
one was missed or none were recorded.

    bench/goal_table.py GOALS.tsv
"""
import sys


def main(argv: list[str]) -> int:
    try:
        with open(argv[1], encoding="utf-8") as rows:
            table = [line.rstrip("\n").split("\t") for line in rows if line.strip()]
    except FileNotFoundError:
        table = []
    if not table:
        print("no goals were recorded")
        return 1
    header = ["area", "measure", "figure", "goal", "verdict"]
    widths = [max(len(row[i]) for row in table + [header]) for i in range(len(header))]
    for row in [header, ["-" * w for w in widths]] + table:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    missed = [row for row in table if row[4] != "met"]
    print(f"{len(table) - len(missed)} met, {len(missed)} missed")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
