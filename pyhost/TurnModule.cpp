#include "pyhost/TurnModule.h"

#include "native/NativeGate.h"
#include "support/PyRef.h"

namespace {

// The thread state on which the scripts' turns run: the fiber's, which key
// dispatch borrows too. Set by watch(), forgotten when the module goes.
PyThreadState *Turns = nullptr;

// The trace function of a turn that overran: every line and call of script
// code raises the timeout again, so a bare `except:` that swallows it only
// reaches its next line. A trace function set from C, unlike one set from
// Python, is not taken away when it raises. arg is (exception, exempt), where
// exempt is a tuple of path prefixes whose code is left to run: the package,
// which ends the turn and reports it, and the library and import system,
// whose clean-up must not be cut short.
int Break(PyObject *arg, PyFrameObject *frame, int what, PyObject *) {
    if (what != PyTrace_LINE && what != PyTrace_CALL)
        return 0;
    PyRef code = PyRef::Steal(reinterpret_cast<PyObject *>(PyFrame_GetCode(frame)));
    PyObject *file = reinterpret_cast<PyCodeObject *>(code.Get())->co_filename;
    PyObject *exempt = PyTuple_GET_ITEM(arg, 1);
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(exempt); ++i)
        if (PyUnicode_Tailmatch(file, PyTuple_GET_ITEM(exempt, i), 0, PY_SSIZE_T_MAX, -1) == 1)
            return 0;
    PyErr_SetNone(PyTuple_GET_ITEM(arg, 0));
    return -1;
}

bool Known(PyThreadState *tstate) {
    for (PyThreadState *t = PyInterpreterState_ThreadHead(PyInterpreterState_Get()); t != nullptr;
         t = PyThreadState_Next(t))
        if (t == tstate)
            return true;
    return false;
}

PyObject *Watch(PyObject *, PyObject *) {
    Turns = PyThreadState_Get();
    Py_RETURN_NONE;
}

// interrupt(runtime, serial, exception, exempt): while the turn numbered
// serial still runs (runtime.current set, runtime.serial unchanged), raises
// exception in it now and at every line from then on. Tested and done under
// the interpreter lock, so the turn cannot end in between. Whether the turn
// was interrupted.
PyObject *Interrupt(PyObject *, PyObject *args) {
    PyObject *runtime, *serial, *exception, *exempt;
    if (!PyArg_ParseTuple(args, "OOOO!:interrupt", &runtime, &serial, &exception, &PyTuple_Type, &exempt))
        return nullptr;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(exempt); ++i) {
        if (!PyUnicode_Check(PyTuple_GET_ITEM(exempt, i))) {
            PyErr_SetString(PyExc_TypeError, "interrupt() takes a tuple of str prefixes");
            return nullptr;
        }
    }
    if (Turns == nullptr || !Known(Turns)) {
        PyErr_SetString(PyExc_RuntimeError, "interrupt() before watch() on the thread of the turns");
        return nullptr;
    }
    PyRef current = PyRef::Steal(PyObject_GetAttrString(runtime, "current"));
    PyRef now = PyRef::Steal(PyObject_GetAttrString(runtime, "serial"));
    if (!current || !now)
        return nullptr;
    int same = PyObject_RichCompareBool(now.Get(), serial, Py_EQ);
    if (same < 0)
        return nullptr;
    if (!same || current.Get() == Py_None)
        Py_RETURN_FALSE;
    PyRef breaker = PyRef::Steal(PyTuple_Pack(2, exception, exempt));
    if (!breaker || _PyEval_SetTrace(Turns, Break, breaker.Get()) < 0)
        return nullptr;
    // The exception also arrives between two instructions, so that a turn
    // back from a long call stops on the line that made the call.
    PyThreadState_SetAsyncExc(static_cast<unsigned long>(Turns->thread_id), exception);
    Py_RETURN_TRUE;
}

// calm(): on the thread of the turns, once the turn is over: takes the trace
// function away and drops an exception that has not arrived yet.
PyObject *Calm(PyObject *, PyObject *) {
    PyThreadState *tstate = PyThreadState_Get();
    if (tstate != Turns)
        Py_RETURN_NONE;
    if (tstate->c_tracefunc == Break)
        PyEval_SetTrace(nullptr, nullptr);
    PyThreadState_SetAsyncExc(static_cast<unsigned long>(tstate->thread_id), nullptr);
    Py_RETURN_NONE;
}

// raise_in_thread(ident, exception): raises exception in the thread at its
// next instruction; whether a thread of that ident was found.
PyObject *RaiseInThread(PyObject *, PyObject *args) {
    unsigned long ident;
    PyObject *exception;
    if (!PyArg_ParseTuple(args, "kO:raise_in_thread", &ident, &exception))
        return nullptr;
    return PyBool_FromLong(PyThreadState_SetAsyncExc(ident, exception) == 1);
}

// natives_open(): False while the plug-in is unloading and the scripts stop
// off the script fiber, where natives are refused.
PyObject *NativesOpen(PyObject *, PyObject *) { return PyBool_FromLong(native::NativesOpen()); }

PyMethodDef Methods[] = {
    {"natives_open", NativesOpen, METH_NOARGS, "Whether natives may be called now."},
    {"watch", Watch, METH_NOARGS, "Takes the calling thread for the one on which turns run."},
    {"interrupt", Interrupt, METH_VARARGS, "Stops the running turn, and keeps stopping it."},
    {"calm", Calm, METH_NOARGS, "Ends the interruption once the turn is over."},
    {"raise_in_thread", RaiseInThread, METH_VARARGS, "Raises an exception in another thread."},
    {nullptr, nullptr, 0, nullptr},
};

void Forget(void *) { Turns = nullptr; }

PyModuleDef Definition = {
    PyModuleDef_HEAD_INIT, "_gta_turns", "Stops script turns that run too long.", -1, Methods,
    nullptr, nullptr, nullptr, Forget,
};

}  // namespace

PyObject *InitTurnModule() {
    Turns = nullptr;
    return PyModule_Create(&Definition);
}
