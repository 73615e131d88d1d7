#pragma once

#include <string>

// The module search path that the interpreter's next start will use, its
// entries joined with ':'. False when it cannot be had. Call only while the
// interpreter is not initialised.
bool InterpreterSearchPath(std::string *path);
