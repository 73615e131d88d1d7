/*
 * Compares a figure with its upper limit, prints the verdict as a tab-separated row and appends
 * that row to the file named by TOLVANE_BENCH_GOALS, if it is set and opens.
 */
#include "Goals.h"

#include <cstdio>
#include <cstdlib>

bool RecordGoal(const char *measure, double figure, double limit, const char *unit) {
    bool met = figure <= limit;
    char row[256];
    std::snprintf(row, sizeof row, "host\t%s\t%.2f%s\t<= %g%s\t%s", measure, figure, unit, limit, unit,
                  met ? "met" : "MISSED");
    std::printf("goal: %s\n", row);
    if (const char *path = std::getenv("TOLVANE_BENCH_GOALS"))
        if (FILE *rows = std::fopen(path, "a")) {
            std::fprintf(rows, "%s\n", row);
            std::fclose(rows);
        }
    return met;
}
