#include "pyhost/PythonObjectToString.h"

#include "support/WriteLog.h"
#include "support/PyRef.h"

namespace {

// The failure is reported here; the caller goes on without an exception.
std::string Failed(const char *message) {
    WriteLog("Error", message);
    PyErr_Clear();
    return {};
}

}  // namespace

std::string PythonObjectToString(PyObject *object) {
    if (object == nullptr)
        return {};
    PyRef text = PyRef::Steal(PyObject_Str(object));
    if (!text)
        return Failed("Could not retrieve string representation from object");
    // Lone surrogates (file names decoded with surrogateescape, for one) come
    // out escaped, so that such a traceback is still logged.
    PyRef bytes = PyRef::Steal(PyUnicode_AsEncodedString(text.Get(), "utf-8", "backslashreplace"));
    if (!bytes)
        return Failed("Could not convert Unicode to UTF-8 string");
    const char *characters = PyBytes_AsString(bytes.Get());
    if (characters == nullptr)
        return Failed("Could not convert bytes to string");
    return std::string(characters);
}
