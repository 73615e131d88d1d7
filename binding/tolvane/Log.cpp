// log(level, message): one line of the wrapper log, for the package's own
// reports (a script's printed output, for one).
#include <atomic>
#include <cstring>
#include <string>

#include "PyRef.h"
#include "binding/tolvane/LogWriter.h"
#include "binding/tolvane/Parts.h"

namespace tolvane_module {
namespace {

std::atomic<LogWriter> Writer{nullptr};

constexpr const char *kLevels[] = {"Debug", "Error", "Exception"};

PyObject *Log(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (count != 2 || !PyUnicode_Check(args[0]) || !PyUnicode_Check(args[1])) {
        PyErr_SetString(PyExc_TypeError, "log() takes a level and a message, both str");
        return nullptr;
    }
    const char *level = PyUnicode_AsUTF8(args[0]);
    if (level == nullptr)
        return nullptr;
    const char *known = nullptr;
    for (const char *candidate : kLevels) {
        if (std::strcmp(candidate, level) == 0)
            known = candidate;
    }
    if (known == nullptr) {
        PyErr_Format(PyExc_ValueError, "log() level must be 'Debug', 'Error' or 'Exception', not %R", args[0]);
        return nullptr;
    }
    // Whatever the text holds reaches the log: lone surrogates as escapes,
    // and a NUL, which would end the line early, as \x00.
    PyRef bytes = PyRef::Steal(PyUnicode_AsEncodedString(args[1], "utf-8", "backslashreplace"));
    if (!bytes)
        return nullptr;
    std::string message(PyBytes_AS_STRING(bytes.Get()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.Get())));
    for (std::size_t at = message.find('\0'); at != std::string::npos; at = message.find('\0', at + 4))
        message.replace(at, 1, "\\x00");
    Writer.load(std::memory_order_acquire)(known, message.c_str());
    Py_RETURN_NONE;
}

PyMethodDef Methods[] = {
    {"log", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Log)), METH_FASTCALL,
     "log(level, message)\n\nWrites one line to the plug-in's log, tolvane.wrapper.log; level is\n"
     "'Debug', 'Error' or 'Exception'."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

void SetLogWriter(LogWriter writer) {
    Writer.store(writer, std::memory_order_release);
}

int AddLog(PyObject *module) {
    if (Writer.load(std::memory_order_acquire) == nullptr)
        return 0;
    return PyModule_AddFunctions(module, Methods);
}

}  // namespace tolvane_module
