// The wrapper log, tolvane.wrapper.log in the working directory at load.
#pragma once

// Appends one timestamped line; callable from any thread. Levels: "Debug",
// "Error", "Exception".
void WriteLog(const char *level, const char *message);
