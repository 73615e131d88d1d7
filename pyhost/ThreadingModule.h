#pragma once

// Imports threading on the calling thread, the script fiber's. False after a
// failure, which has been reported. The interpreter lock must be held.
bool ImportThreadingHere();
