// A goal's verdict, printed and added to the table that tools/bench.sh
// collects (bench/measure.py writes the same rows for the Python benchmarks).
#pragma once

// Returns whether figure <= limit.
bool RecordGoal(const char *measure, double figure, double limit, const char *unit = "x");
