/*
 * Takes the pending exception out of the interpreter, formats it with Python's own traceback
 * module and logs the text as one entry. A step that fails on the way is logged and its exception
 * cleared, so the caller goes on with none pending.
 */
#include "pyhost/ReportPythonError.h"

#include <string>

#include "support/WriteLog.h"
#include "pyhost/PythonObjectToString.h"
#include "support/PyRef.h"

namespace {

// An exception raised while formatting replaces nothing: it is dropped, so
// that the caller goes on without one pending.
void LogFormattingError(const char *message) {
    WriteLog("Error", message);
    PyErr_Clear();
}

// Returns a borrowed reference. None stands in for a missing value or traceback, since the O
// format needs a real object.
PyObject *OrNone(PyObject *object) { return object != nullptr ? object : Py_None; }

void LogTraceback(PyObject *type, PyObject *value, PyObject *traceback) {
    PyRef module = PyRef::Steal(PyImport_ImportModule("traceback"));
    if (!module)
        return LogFormattingError("Could not import 'traceback' module");
    PyRef lines = PyRef::Steal(PyObject_CallMethod(module.Get(), "format_exception", "OOO", type,
                                                   OrNone(value), OrNone(traceback)));
    if (!lines)
        return LogFormattingError("Invoking traceback.format_exception failed");
    PyRef empty = PyRef::Steal(PyUnicode_FromString(""));
    if (!empty)
        return LogFormattingError("Creating empty string failed");
    PyRef joined = PyRef::Steal(PyObject_CallMethod(empty.Get(), "join", "(O)", lines.Get()));
    if (!joined)
        return LogFormattingError("Joining traceback list failed");
    std::string text = PythonObjectToString(joined.Get());
    // Empty text can also mean that the conversion failed, which PythonObjectToString has already
    // logged.
    if (!text.empty())
        WriteLog("Exception", text.c_str());
}

}  // namespace

bool ReportPythonError() {
    PyObject *rawType = nullptr, *rawValue = nullptr, *rawTraceback = nullptr;
    // Fetching clears the error indicator and hands over three owned references, any of which may
    // be null. Normalising then makes the value an instance of its type, as the formatting
    // expects.
    PyErr_Fetch(&rawType, &rawValue, &rawTraceback);
    PyErr_NormalizeException(&rawType, &rawValue, &rawTraceback);
    // Declared first, released last: after everything the report made.
    PyRef type = PyRef::Steal(rawType);
    PyRef value = PyRef::Steal(rawValue);
    PyRef traceback = PyRef::Steal(rawTraceback);
    if (!type && !value && !traceback)
        return false;
    LogTraceback(type ? type.Get() : Py_None, value.Get(), traceback.Get());
    return true;
}
