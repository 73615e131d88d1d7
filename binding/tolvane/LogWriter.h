// Where _tolvane.log writes: the plug-in's wrapper log, handed over by the
// interpreter host before the interpreter starts. A build without one (the
// binding's test module) has no log function.
#pragma once

namespace tolvane_module {

using LogWriter = void (*)(const char *level, const char *message);

void SetLogWriter(LogWriter writer);

}  // namespace tolvane_module
