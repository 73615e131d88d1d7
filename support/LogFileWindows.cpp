#include "support/LogFile.h"

#include <share.h>

// Text mode writes CR LF for each line end. Sharing is asked for by name:
// readers and writers of other programs are let in while the game runs.
std::FILE *OpenLogFile(const char *name) { return _fsopen(name, "wt", _SH_DENYNO); }
