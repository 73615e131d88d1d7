#include "binding/runtime/ProxyDealloc.h"
#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Module.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "binding/runtime/RetiredBindings.h"

#include <cstdio>

#include "PyRef.h"

namespace {

// A destroy function of one object argument is called directly with the dying
// proxy. It is briefly given a reference again, so that a function that takes
// and drops one does not deallocate it a second time. Returns false when the
// function kept the proxy alive.
bool CallDirectly(PyObject *destroy, PyObject *self) {
    PyCFunction function = PyCFunction_GET_FUNCTION(destroy);
    PyObject *bound = PyCFunction_GET_SELF(destroy);
    Py_SET_REFCNT(self, 1);
    if (!PyRef::Steal(function(bound, self)))
        PyErr_WriteUnraisable(destroy);
    Py_SET_REFCNT(self, Py_REFCNT(self) - 1);
    return Py_REFCNT(self) == 0;
}

// A built-in function taking a plain argument tuple: what the interpreter's
// call of it does, without the generic dispatch in front.
PyObject *CallTupleFunction(PyObject *destroy, PyObject *arguments) {
    if (Py_EnterRecursiveCall(" while calling a Python object"))
        return nullptr;
    PyObject *result = PyCFunction_GET_FUNCTION(destroy)(PyCFunction_GET_SELF(destroy), arguments);
    Py_LeaveRecursiveCall();
    return _Py_CheckFunctionResult(PyThreadState_Get(), destroy, result, nullptr);
}

bool TakesArgumentTuple(PyObject *destroy) {
    constexpr int kCallFlags =
        METH_VARARGS | METH_KEYWORDS | METH_NOARGS | METH_O | METH_FASTCALL | METH_METHOD;
    return PyCFunction_Check(destroy) &&
           (PyCFunction_GET_FLAGS(destroy) & kCallFlags) == METH_VARARGS;
}

// The temporary borrowing proxy, alone in an argument tuple. The pair is
// reused from one destroy call to the next while nothing else kept either.
PyObject *DestroyArguments(SwigPyObject *proxy) {
    PyObject *arguments = TakeDestroyArguments();
    if (arguments == nullptr) {
        PyRef borrowing = PyRef::Steal(NewProxy(proxy->address, proxy->descriptor, 0));
        if (!borrowing)
            return nullptr;
        return PyTuple_Pack(1, borrowing.Get());
    }
    auto *borrowing = reinterpret_cast<SwigPyObject *>(PyTuple_GET_ITEM(arguments, 0));
    borrowing->address = proxy->address;
    borrowing->descriptor = proxy->descriptor;
    return arguments;
}

void CallWithTemporaryProxy(PyObject *destroy, SwigPyObject *proxy) {
    PyRef result;
    if (TakesArgumentTuple(destroy)) {
        if (PyObject *arguments = DestroyArguments(proxy)) {
            result = PyRef::Steal(CallTupleFunction(destroy, arguments));
            KeepDestroyArguments(arguments);
        }
    } else {
        PyRef borrowing = PyRef::Steal(NewProxy(proxy->address, proxy->descriptor, 0));
        if (borrowing)
            result = PyRef::Steal(PyObject_CallOneArg(destroy, borrowing.Get()));
    }
    if (!result)
        PyErr_WriteUnraisable(destroy);
}

// The warning goes to standard output in the order of events: what Python
// has buffered in sys.stdout was written before it, so that is flushed first,
// and the warning itself is flushed at once. A script's print() and the
// warning then reach a pipe in the order the script caused them.
void WriteLeakWarning(const TypeDescriptor *descriptor) {
    PyRef out = PyRef::Borrow(PySys_GetObject("stdout"));
    if (out && out.Get() != Py_None && !PyRef::Steal(PyObject_CallMethod(out.Get(), "flush", nullptr)))
        PyErr_Clear();
    const char *name = DisplayName(descriptor);
    std::printf("swig/python detected a memory leak of type '%s', no destructor found.\n",
                name != nullptr ? name : "unknown");
    std::fflush(stdout);
}

// Returns false when the proxy must stay allocated.
bool DestroyOwned(SwigPyObject *proxy) {
    TypeDescriptor *descriptor = proxy->descriptor;
    ClassBinding *binding = descriptor != nullptr ? descriptor->classBinding : nullptr;
    if (binding == nullptr && BindingsRetired())
        binding = RetiredBindingOf(descriptor);
    // A proxy can die while an exception is propagating; neither the destroy
    // function nor the warning's flush may see or clear it.
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    bool pending = PyErr_Occurred() != nullptr;
    if (pending)
        PyErr_Fetch(&type, &value, &traceback);
    if (binding == nullptr || binding->destroy == nullptr) {
        WriteLeakWarning(descriptor);
        if (pending)
            PyErr_Restore(type, value, traceback);
        return true;
    }
    bool done = true;
    RecordDestroy known = ModuleRecordDestroy();
    if (PyCFunction_Check(binding->destroy) && PyCFunction_GET_FUNCTION(binding->destroy) == known.function) {
        if (proxy->address != nullptr)  // delete_Vector3 destroys nothing at a null address
            known.effect(proxy->address);
    } else {
        PyRef destroy = PyRef::Borrow(binding->destroy);  // the call may replace the class binding
        if (binding->destroyTakesArguments == 0 && PyCFunction_Check(destroy.Get()))
            done = CallDirectly(destroy.Get(), reinterpret_cast<PyObject *>(proxy));
        else
            CallWithTemporaryProxy(destroy.Get(), proxy);
    }
    if (pending || PyErr_Occurred() != nullptr)
        PyErr_Restore(type, value, traceback);  // also drops what destroy left set
    return done;
}

}  // namespace

void DeallocProxy(PyObject *self) {
    auto *proxy = reinterpret_cast<SwigPyObject *>(self);
    if (proxy->owned == 1 && !DestroyOwned(proxy)) {
        proxy->owned = 0;  // kept alive by its destroy function, which has run
        return;
    }
    PyTypeObject *type = Py_TYPE(self);
    PyObject *next = proxy->nextProxy;
    proxy->nextProxy = nullptr;
    type->tp_free(self);
    // A chain is released link by link here rather than by each link's
    // deallocation in turn, which would nest as deep as the chain is long.
    while (next != nullptr) {
        PyObject *following = nullptr;
        if (Py_REFCNT(next) == 1 && Py_TYPE(next) == type) {
            following = reinterpret_cast<SwigPyObject *>(next)->nextProxy;
            reinterpret_cast<SwigPyObject *>(next)->nextProxy = nullptr;
        }
        Py_DECREF(next);
        next = following;
    }
    CountProxyGone();
}
