#pragma once

// Takes the pending Python exception and logs its traceback at level
// "Exception". Returns whether one was pending; the caller then abandons its
// step. The interpreter lock must be held.
bool ReportPythonError();
