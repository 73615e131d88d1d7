#include "pyhost/TurnModule.h"

#include <algorithm>
#include <cstdint>

#include "native/NativeGate.h"
#include "pyhost/TurnTimer.h"
#include "support/PyRef.h"

namespace {

// The thread state on which the scripts' turns run: the fiber's, which key
// dispatch borrows too. Set by watch(), forgotten when the module goes.
PyThreadState *Turns = nullptr;

// What watch() was given: the runtime (whose `current` tells whether a turn
// runs), the exception to raise, and the exempt prefixes. Cleared by unwatch().
PyRef WatchedRuntime;
PyRef Breaker;   // (exception, exempt), the trace function's argument
// "current", the runtime's attribute that run_turns() sets; made with the module.
PyRef CurrentName;
// Turns that take this long or longer are the ones that lap() returns.
_PyTime_t SlowNs = INT64_MAX;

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

// The pending call of the turn timer, on the thread of the turns with the
// interpreter lock: when the turn that overran still runs, it is stopped here,
// on the line it is at, and at every line of script code after.
int Overran(void *turn) {
    if (!WatchedRuntime || PyThreadState_Get() != Turns ||
        CurrentTurn() != static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(turn)))
        return 0;
    PyRef current = PyRef::Steal(PyObject_GetAttrString(WatchedRuntime.Get(), "current"));
    if (!current)
        return -1;
    if (current.Get() == Py_None)
        return 0;
    if (_PyEval_SetTrace(Turns, Break, Breaker.Get()) < 0)
        return -1;
    PyErr_SetNone(PyTuple_GET_ITEM(Breaker.Get(), 0));
    return -1;
}

bool CheckPrefixes(PyObject *exempt) {
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(exempt); ++i) {
        if (!PyUnicode_Check(PyTuple_GET_ITEM(exempt, i))) {
            PyErr_SetString(PyExc_TypeError, "the exempt prefixes must be a tuple of str");
            return false;
        }
    }
    return true;
}

// watch(runtime, bound, exception, exempt, slow): on the thread of the
// turns. From now on a turn (begun with begin() or lap()) that lasts bound
// seconds is stopped with exception, even inside one long call that holds the
// interpreter; lap() returns how long a turn took once it took slow seconds.
PyObject *Watch(PyObject *, PyObject *args) {
    PyObject *runtime, *exception, *exempt;
    double bound, slow;
    if (!PyArg_ParseTuple(args, "OdOO!d:watch", &runtime, &bound, &exception, &PyTuple_Type, &exempt, &slow))
        return nullptr;
    if (!(bound > 0.0) || !(slow > 0.0) || !CheckPrefixes(exempt)) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_ValueError, "watch() takes a bound and a slow turn of more than 0 seconds");
        return nullptr;
    }
    PyRef breaker = PyRef::Steal(PyTuple_Pack(2, exception, exempt));
    if (!breaker)
        return nullptr;
    Turns = PyThreadState_Get();
    Py_INCREF(runtime);
    WatchedRuntime = PyRef::Steal(runtime);
    Breaker = std::move(breaker);
    const _PyTime_t boundNs = static_cast<_PyTime_t>(bound * 1e9);
    SlowNs = static_cast<_PyTime_t>(std::min(slow, bound) * 1e9);   // an overrun is always slow
    // As often as the bound allows, so that a turn is stopped soon after it.
    const _PyTime_t pollNs = std::min<_PyTime_t>(boundNs / 20, 50'000'000);
    StartTurnTimer(boundNs, pollNs, Overran);
    Py_RETURN_NONE;
}

void Unwatch() {
    if (WatchedRuntime) {
        Py_BEGIN_ALLOW_THREADS
        StopTurnTimer();
        Py_END_ALLOW_THREADS
    }
    WatchedRuntime.Reset();
    Breaker.Reset();
    SlowNs = INT64_MAX;
}

PyObject *UnwatchMethod(PyObject *, PyObject *) {
    Unwatch();
    Py_RETURN_NONE;
}

PyObject *Begin(PyObject *, PyObject *) { return PyFloat_FromDouble(_PyTime_AsSecondsDouble(BeginTurn())); }

// lap(): the turn that runs ends and the next begins, at one reading of the
// clock; None, or the seconds that the ended turn took when it was slow. Run
// after every turn of a frame, so the common answer allocates nothing, and
// METH_FASTCALL, which the interpreter calls faster than METH_NOARGS.
PyObject *Lap(PyObject *, PyObject *const *, Py_ssize_t count) {
    if (count != 0) {
        PyErr_SetString(PyExc_TypeError, "lap() takes no arguments");
        return nullptr;
    }
    const _PyTime_t took = LapTurn();
    if (took < SlowNs)
        Py_RETURN_NONE;
    return PyFloat_FromDouble(_PyTime_AsSecondsDouble(took));
}

// The exception that ended a turn, as the object a Python `except` clause
// would have caught, with its traceback; the error indicator is cleared.
PyObject *TakeError() {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (traceback != nullptr)
        PyException_SetTraceback(value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    return value;
}

// run_turns(runtime, turns, start): the turns of a frame, from index start
// on, where turns is a tuple of (script, function) pairs: for each, the
// runtime's `current` is set to the script, the function is called, and the
// turn ends with a lap. The first turn begins with begin() before the call,
// each next one with the lap of the turn before. None once all have run; for
// the first turn that raised or was slow, (index, seconds or None, exception
// or None), and the caller, having reported it, goes on from index + 1. The
// runtime's `current` is None on return. Between two turns no Python code
// runs, so an interruption can only reach a turn's own code.
PyObject *RunTurns(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (count != 3 || !PyTuple_Check(args[1])) {
        PyErr_SetString(PyExc_TypeError,
                        "run_turns() takes the runtime, a tuple of (script, function) pairs and a start");
        return nullptr;
    }
    PyObject *runtime = args[0];
    PyObject *turns = args[1];
    const Py_ssize_t start = PyLong_AsSsize_t(args[2]);
    if (start == -1 && PyErr_Occurred())
        return nullptr;
    PyObject *name = CurrentName.Get();
    const Py_ssize_t end = PyTuple_GET_SIZE(turns);
    for (Py_ssize_t i = std::max<Py_ssize_t>(start, 0); i < end; ++i) {
        PyObject *pair = PyTuple_GET_ITEM(turns, i);
        if (!PyTuple_Check(pair) || PyTuple_GET_SIZE(pair) != 2) {
            PyErr_SetString(PyExc_TypeError, "run_turns() takes a tuple of (script, function) pairs");
            return nullptr;
        }
        if (PyObject_SetAttr(runtime, name, PyTuple_GET_ITEM(pair, 0)) < 0)
            return nullptr;
        PyRef result = PyRef::Steal(PyObject_Vectorcall(PyTuple_GET_ITEM(pair, 1), nullptr, 0, nullptr));
        if (!result) {
            PyRef error = PyRef::Steal(TakeError());
            if (PyObject_SetAttr(runtime, name, Py_None) < 0)
                return nullptr;
            return Py_BuildValue("nOO", i, Py_None, error.Get());
        }
        result.Reset();
        const _PyTime_t took = LapTurn();
        if (took >= SlowNs) {
            if (PyObject_SetAttr(runtime, name, Py_None) < 0)
                return nullptr;
            return Py_BuildValue("ndO", i, _PyTime_AsSecondsDouble(took), Py_None);
        }
    }
    if (PyObject_SetAttr(runtime, name, Py_None) < 0)
        return nullptr;
    Py_RETURN_NONE;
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
    {"watch", Watch, METH_VARARGS, "Starts timing the turns of the calling thread."},
    {"unwatch", UnwatchMethod, METH_NOARGS, "Stops timing the turns."},
    {"begin", Begin, METH_NOARGS, "Notes that a turn begins; returns time.monotonic() of its start."},
    {"lap", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Lap)), METH_FASTCALL,
     "Ends the turn and begins the next; None, or the seconds of a slow turn."},
    {"run_turns", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(RunTurns)), METH_FASTCALL,
     "Runs a frame's turns from an index on; None, or (index, seconds, exception) of one to report."},
    {"calm", Calm, METH_NOARGS, "Ends the interruption once the turn is over."},
    {"raise_in_thread", RaiseInThread, METH_VARARGS, "Raises an exception in another thread."},
    {nullptr, nullptr, 0, nullptr},
};

void Forget(void *) {
    Unwatch();
    CurrentName.Reset();
    Turns = nullptr;
}

PyModuleDef Definition = {
    PyModuleDef_HEAD_INIT, "_gta_turns", "Stops script turns that run too long.", -1, Methods,
    nullptr, nullptr, nullptr, Forget,
};

}  // namespace

PyObject *InitTurnModule() {
    Turns = nullptr;
    // A name left by an interpreter that ended without freeing the module
    // belongs to that interpreter: forgotten, never released here.
    static_cast<void>(CurrentName.Release());
    CurrentName = PyRef::Steal(PyUnicode_InternFromString("current"));
    if (!CurrentName)
        return nullptr;
    return PyModule_Create(&Definition);
}
