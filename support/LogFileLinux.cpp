#include "support/LogFile.h"

// POSIX files are never locked against other programs.
std::FILE *OpenLogFile(const char *name) { return std::fopen(name, "w"); }
