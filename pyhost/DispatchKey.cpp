/*
 * Turns one key event into a Python call of KeyFunction, with the key and its down state as
 * positional arguments and the modifiers as keywords. The call runs inside EnterPython, so an
 * event is dropped when the interpreter is not running.
 */
#include <cstdint>

#include "pyhost/HostState.h"
#include "pyhost/PythonEntry.h"
#include "pyhost/PythonHost.h"
#include "pyhost/ReportPythonError.h"
#include "support/PyRef.h"
#include "support/WriteLog.h"

namespace {

// Returns a borrowed reference; the O format takes its own, so the caller has nothing to release.
PyObject *Flag(bool value) { return value ? Py_True : Py_False; }

void CallKey(std::uint32_t key, bool down, bool alt, bool ctrl, bool shift) {
    PyRef arguments = PyRef::Steal(Py_BuildValue("iO", static_cast<int>(key), Flag(down)));
    if (!arguments) {
        ReportPythonError();
        return;
    }
    PyRef keywords = PyRef::Steal(Py_BuildValue("{s:O,s:O,s:O}", "alt", Flag(alt), "ctrl",
                                                Flag(ctrl), "shift", Flag(shift)));
    if (!keywords) {
        ReportPythonError();
        return;
    }
    if (!PyCallable_Check(KeyFunction)) {
        WriteLog("Error", "Key event function is not callable");
        return;
    }
    PyRef result = PyRef::Steal(PyObject_Call(KeyFunction, arguments.Get(), keywords.Get()));
    // Reporting also clears the exception, which would otherwise stay pending in the thread state
    // that the next entry restores.
    if (!result)
        ReportPythonError();
}

}  // namespace

void DispatchKey(std::uint32_t key, bool down, bool alt, bool ctrl, bool shift) {
    // Key events come from the keyboard thread at any moment; the entry
    // serialises them with the fiber's.
    EnterPython([&] { CallKey(key, down, alt, ctrl, shift); });
}
