// Opening the wrapper log: truncated, text mode (the platform's line ends),
// other programs free to read and write it meanwhile.
#pragma once

#include <cstdio>

// Null when the file cannot be created or opened.
std::FILE *OpenLogFile(const char *name);
