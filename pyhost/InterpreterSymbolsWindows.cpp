#include "pyhost/InterpreterSymbols.h"

// Windows has no process-wide symbol scope to promote into: every extension
// module (.pyd) is linked against python311.dll by name and binds to the copy
// that the process has already loaded.
void ShareInterpreterSymbols() {}
