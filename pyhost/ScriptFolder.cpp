#include "pyhost/ScriptFolder.h"

#include <utility>

#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"

namespace {

bool Failed() {
    ReportPythonError();
    return false;
}

// The absolute working directory; os is released here, os.path is kept.
PyRef AbsoluteWorkingDirectory(PyRef *osPath) {
    PyRef os = PyRef::Steal(PyImport_ImportModule("os"));
    if (!os)
        return PyRef();
    *osPath = PyRef::Steal(PyImport_ImportModule("os.path"));
    if (!*osPath)
        return PyRef();
    PyRef raw = PyRef::Steal(PyObject_CallMethod(os.Get(), "getcwd", nullptr));
    if (!raw)
        return PyRef();
    return PyRef::Steal(PyObject_CallMethod(osPath->Get(), "abspath", "(O)", raw.Get()));
}

// Removes the first entry equal to the directory, if there is one.
bool RemoveFromPath(PyObject *sysPath, PyObject *directory) {
    int contains = PySequence_Contains(sysPath, directory);
    if (contains == -1)
        return false;
    if (contains == 0)
        return true;
    PyRef removed = PyRef::Steal(PyObject_CallMethod(sysPath, "remove", "(O)", directory));
    return static_cast<bool>(removed);
}

// os.path.join(directory, "python"); releases os.path and the directory.
PyRef ScriptFolderPath(PyRef osPath, PyRef directory) {
    PyRef name = PyRef::Steal(PyUnicode_FromString("python"));
    if (!name)
        return PyRef();
    return PyRef::Steal(
        PyObject_CallMethod(osPath.Get(), "join", "(OO)", directory.Get(), name.Get()));
}

}  // namespace

bool UseScriptFolder() {
    PyRef osPath;
    PyRef directory = AbsoluteWorkingDirectory(&osPath);
    if (!directory)
        return Failed();
    // Null without an exception when site code deleted it. Held, since the
    // calls below may rebind sys.path.
    PyRef sysPath = PyRef::Borrow(PySys_GetObject("path"));
    if (!sysPath || !RemoveFromPath(sysPath.Get(), directory.Get()))
        return Failed();
    PyRef folder = ScriptFolderPath(std::move(osPath), std::move(directory));
    if (!folder)
        return Failed();
    PyRef appended = PyRef::Steal(PyObject_CallMethod(sysPath.Get(), "append", "(O)", folder.Get()));
    if (!appended)
        return Failed();
    return true;
}
