#pragma once

// Makes the folder "python" under the working directory the last entry of
// sys.path and takes the working directory itself out of it. False after a
// failure, which has been reported. The interpreter lock must be held.
bool UseScriptFolder();
