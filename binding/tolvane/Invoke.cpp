// invoke(hash, *args, result=int): calls the native with that hash, which the
// catalogue may lack. Everything is converted before the native runs; the
// texts and proxies that the arguments need are held until the result exists.
#include <cstdint>
#include <cstring>

#include "binding/natives/ArgumentErrors.h"
#include "binding/natives/CallHold.h"
#include "binding/tolvane/InvokeArguments.h"
#include "binding/tolvane/InvokeResults.h"
#include "binding/tolvane/Parts.h"
#include "native/InvokeSlots.h"
#include "native/NativeGate.h"

namespace tolvane_module {
namespace {

// Accepts 0 to 2**64-1. A bool is refused explicitly because it is a subclass of int and would
// pass as hash 0 or 1.
bool HashOf(PyObject *object, std::uint64_t *hash) {
    if (!PyLong_Check(object) || PyBool_Check(object)) {
        PyErr_Format(PyExc_TypeError, "invoke() hash must be an int, not %.200s", Py_TYPE(object)->tp_name);
        return false;
    }
    *hash = PyLong_AsUnsignedLongLong(object);
    // The all-ones value is both the error marker and the valid hash 2**64-1, so only a pending
    // exception tells them apart. A negative int ends here too, and its error is replaced by one
    // that names the hash.
    if (*hash == static_cast<std::uint64_t>(-1) && PyErr_Occurred()) {
        PyErr_Format(PyExc_OverflowError, "invoke() hash %R is not a 64-bit native hash (0 to 2**64-1)",
                     object);
        return false;
    }
    return true;
}

// The value of the only keyword, result=; int when it is not given.
bool WantedResult(PyObject *const *args, Py_ssize_t count, PyObject *keywords, ResultKind *kind) {
    PyObject *wanted = reinterpret_cast<PyObject *>(&PyLong_Type);
    Py_ssize_t given = keywords == nullptr ? 0 : PyTuple_GET_SIZE(keywords);
    for (Py_ssize_t i = 0; i < given; ++i) {
        PyObject *name = PyTuple_GET_ITEM(keywords, i);
        if (PyUnicode_CompareWithASCIIString(name, "result") != 0) {
            PyErr_Format(PyExc_TypeError, "invoke() got an unexpected keyword argument %R", name);
            return false;
        }
        // Keyword values follow the positional ones in the same array: for invoke(h, 1, 2,
        // result=str), count is 3 and the value is args[3].
        wanted = args[count + i];
    }
    return ResultKindOf(wanted, kind);
}

PyObject *Invoke(PyObject *, PyObject *const *args, Py_ssize_t nargs, PyObject *keywords) {
    Py_ssize_t count = PyVectorcall_NARGS(nargs);
    if (count < 1) {
        PyErr_SetString(PyExc_TypeError, "invoke() missing the native's hash");
        return nullptr;
    }
    Py_ssize_t arguments = count - 1;
    // This check must precede the packing loop, which writes one entry per argument into a fixed
    // array of kMaxArgumentSlots.
    if (arguments > static_cast<Py_ssize_t>(native::kMaxArgumentSlots)) {
        PyErr_Format(PyExc_TypeError, "invoke() takes at most %d native arguments (%zd given)",
                     static_cast<int>(native::kMaxArgumentSlots), arguments);
        return nullptr;
    }
    std::uint64_t hash = 0;
    ResultKind kind = ResultKind::kSigned;
    if (!HashOf(args[0], &hash) || !WantedResult(args, count, keywords, &kind))
        return nullptr;
    // Declared in this scope so that it outlives both the native call and the building of the
    // result.
    natives::CallHold hold;
    UINT64 slots[native::kMaxArgumentSlots];
    // Argument i sits at args[1 + i], after the hash, and is numbered from 1 for PackArgument.
    // Slots past the last argument stay unset; the native call receives the count.
    for (Py_ssize_t i = 0; i < arguments; ++i) {
        if (!PackArgument(args[1 + i], static_cast<int>(i + 1), hold, &slots[i]))
            return nullptr;
    }
    // Tested after all conversions, so a bad argument is reported as such even while natives are
    // closed.
    if (!native::NativesOpen())
        return natives::RaiseNativesClosed("invoke");
    const UINT64 *storage = native::InvokeSlots(hash, slots, static_cast<std::size_t>(arguments));
    // Read before the hold lets the argument texts go: a text result may be one of them.
    return ResultObject(kind, storage);
}

// The cast hides a four-parameter signature that the flags declare to the interpreter; signature
// and flags must change together. The table needs static lifetime, as the function objects made
// from it point into it.
PyMethodDef Methods[] = {
    {"invoke", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(Invoke)),
     METH_FASTCALL | METH_KEYWORDS,
     "invoke(hash, *args, result=int)\n\n"
     "Calls the native with this 64-bit hash, also one that the catalogue lacks.\n"
     "Arguments convert by their Python type: bool, int (32 bits), float (single\n"
     "precision), str (UTF-8), None (a null address), and a Vector3 or pointer cell\n"
     "(its address). result names what the native returns: None, int, bool, float,\n"
     "str, Vector3, or a native type name such as 'Hash' or 'Any *'."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// Returns 0, or -1 with a Python exception set.
int AddInvoke(PyObject *module) {
    return PyModule_AddFunctions(module, Methods);
}

}  // namespace tolvane_module
