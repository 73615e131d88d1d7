#pragma once

// Imports threading on the calling thread, the script fiber's, and keeps it
// until RestoreThreadingModule. False after a failure, which has been
// reported. The interpreter lock must be held.
bool ImportThreadingHere();

// Puts the module that ImportThreadingHere imported back into sys.modules
// and lets it go; call just before Py_Finalize, with the interpreter lock.
void RestoreThreadingModule();
