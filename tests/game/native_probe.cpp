// tvsim_probe: calls a native through the ScriptHookV stand-in from a plain
// interpreter, as the binding's test build of _gta_native does.
//   call(hash, *slots) -> the first three result slots
#include <Python.h>

#include "ScriptHookV.h"

namespace {

PyObject *Call(PyObject *, PyObject *const *args, Py_ssize_t count) {
    if (count < 1) {
        PyErr_SetString(PyExc_TypeError, "call(hash, *slots)");
        return nullptr;
    }
    UINT64 values[33];
    if (count > 33) {
        PyErr_SetString(PyExc_ValueError, "at most 32 slots");
        return nullptr;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        values[i] = PyLong_AsUnsignedLongLong(args[i]);
        if (PyErr_Occurred())
            return nullptr;
    }
    nativeInit(values[0]);
    for (Py_ssize_t i = 1; i < count; ++i)
        nativePush64(values[i]);
    PUINT64 result = nativeCall();
    return Py_BuildValue("(KKK)", result[0], result[1], result[2]);
}

PyMethodDef methods[] = {
    {"call", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&Call)), METH_FASTCALL, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef module = {PyModuleDef_HEAD_INIT, "tvsim_probe", nullptr, -1, methods, nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit_tvsim_probe() { return PyModule_Create(&module); }
