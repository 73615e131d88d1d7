#include "pyhost/SearchPath.h"

#include <Python.h>

#include "pyhost/WideToNarrow.h"

namespace {

// This interpreter computes its search path only while it initialises, and
// Py_GetPath keeps the last one computed. Before the first start there is
// none, so a short-lived interpreter computes it: the same start-up with the
// same environment, but without the site module, so that no site code
// (sitecustomize, .pth files) runs for it.
void ComputeSearchPath() {
    int noSite = Py_NoSiteFlag;
    Py_NoSiteFlag = 1;
    Py_InitializeEx(0);
    Py_Finalize();
    Py_NoSiteFlag = noSite;
}

}  // namespace

bool InterpreterSearchPath(std::string *path) {
    if (Py_GetPath() == nullptr)
        ComputeSearchPath();
    const wchar_t *computed = Py_GetPath();
    if (computed == nullptr)
        return false;
    *path = WideToNarrow(computed);
    return true;
}
