// _tolvane.NativeReader: a property getter of the object model whose common
// case runs in C. Called with the object, it reads the handle through the
// handle's slot, asks the exists native, and answers native(handle, *args),
// as the Python getter it wraps does through _live(). Off the turns' thread,
// or when the game no longer has the object, it calls that getter instead,
// which raises the package's own errors: the two cannot disagree on them.
#include <cstddef>

#include "binding/tolvane/Parts.h"
#include "binding/tolvane/StaticType.h"
#include "binding/tolvane/TurnFlag.h"
#include "native/NativeTypes.h"
#include "support/PyRef.h"

namespace tolvane_module {
namespace {

struct Reader {
    PyObject_HEAD
    PyObject *slot;       // the descriptor of the handle's slot
    PyObject *exists;     // exists(handle) -> truth
    PyObject *native;     // native(handle, *arguments)
    PyObject *arguments;  // a tuple
    PyObject *getter;     // the Python getter: the rare cases and the doc
    vectorcallfunc call;
};

Reader *AsReader(PyObject *object) { return reinterpret_cast<Reader *>(object); }

PyObject *CallGetter(Reader *reader, PyObject *object) { return PyObject_CallOneArg(reader->getter, object); }

PyObject *Read(PyObject *self, PyObject *const *args, size_t nargsf, PyObject *keywords) {
    Reader *reader = AsReader(self);
    if (PyVectorcall_NARGS(nargsf) != 1 || keywords != nullptr) {
        PyErr_SetString(PyExc_TypeError, "a native reader takes exactly one argument, the object");
        return nullptr;
    }
    if (reader->getter == nullptr) {  // cleared by the collector, and called from a finalizer
        PyErr_SetString(PyExc_RuntimeError, "a native reader was called after it was cleared");
        return nullptr;
    }
    PyObject *object = args[0];
    if (!OnTurn)
        return CallGetter(reader, object);
    PyRef handle = PyRef::Steal(Py_TYPE(reader->slot)->tp_descr_get(reader->slot, object, nullptr));
    if (!handle)
        return nullptr;
    PyObject *handleArg = handle.Get();
    PyRef exists = PyRef::Steal(PyObject_Vectorcall(reader->exists, &handleArg, 1, nullptr));
    if (!exists)
        return nullptr;
    int truth = PyObject_IsTrue(exists.Get());
    if (truth < 0)
        return nullptr;
    if (truth == 0)
        return CallGetter(reader, object);
    // The handle, then the fixed arguments; PY_VECTORCALL_ARGUMENTS_OFFSET
    // lets the callee borrow the slot before them.
    PyObject *call[1 + native::kMaxParameters];
    Py_ssize_t count = PyTuple_GET_SIZE(reader->arguments);
    call[1] = handleArg;
    for (Py_ssize_t i = 0; i < count; ++i)
        call[2 + i] = PyTuple_GET_ITEM(reader->arguments, i);
    return PyObject_Vectorcall(reader->native, call + 1, static_cast<size_t>(1 + count) | PY_VECTORCALL_ARGUMENTS_OFFSET,
                               nullptr);
}

bool IsDescriptor(PyObject *object) { return Py_TYPE(object)->tp_descr_get != nullptr; }

PyObject *NewReader(PyTypeObject *type, PyObject *args, PyObject *keywords) {
    PyObject *slot = nullptr;
    PyObject *exists = nullptr;
    PyObject *native = nullptr;
    PyObject *arguments = nullptr;
    PyObject *getter = nullptr;
    static const char *names[] = {"slot", "exists", "native", "arguments", "getter", nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "OOOO!O:NativeReader", const_cast<char **>(names), &slot,
                                     &exists, &native, &PyTuple_Type, &arguments, &getter))
        return nullptr;
    if (!IsDescriptor(slot)) {
        PyErr_Format(PyExc_TypeError, "NativeReader() slot must be a descriptor, not %.200s", Py_TYPE(slot)->tp_name);
        return nullptr;
    }
    for (PyObject *callable : {exists, native, getter}) {
        if (!PyCallable_Check(callable)) {
            PyErr_Format(PyExc_TypeError, "NativeReader() takes callables, not %.200s", Py_TYPE(callable)->tp_name);
            return nullptr;
        }
    }
    // The handle is one of the native's parameters.
    if (PyTuple_GET_SIZE(arguments) >= native::kMaxParameters) {
        PyErr_Format(PyExc_ValueError, "NativeReader() arguments: a native takes at most %d parameters",
                     native::kMaxParameters);
        return nullptr;
    }
    PyRef self = PyRef::Steal(type->tp_alloc(type, 0));
    if (!self)
        return nullptr;
    Reader *reader = AsReader(self.Get());
    reader->slot = Py_NewRef(slot);
    reader->exists = Py_NewRef(exists);
    reader->native = Py_NewRef(native);
    reader->arguments = Py_NewRef(arguments);
    reader->getter = Py_NewRef(getter);
    reader->call = Read;
    return self.Release();
}

// Every reference a reader holds, for the collector: a getter's globals
// reach the class whose property holds the reader.
int Traverse(PyObject *self, visitproc visit, void *arg) {
    Reader *reader = AsReader(self);
    Py_VISIT(reader->slot);
    Py_VISIT(reader->exists);
    Py_VISIT(reader->native);
    Py_VISIT(reader->arguments);
    Py_VISIT(reader->getter);
    return 0;
}

int Clear(PyObject *self) {
    Reader *reader = AsReader(self);
    Py_CLEAR(reader->slot);
    Py_CLEAR(reader->exists);
    Py_CLEAR(reader->native);
    Py_CLEAR(reader->arguments);
    Py_CLEAR(reader->getter);
    return 0;
}

void Dealloc(PyObject *self) {
    PyObject_GC_UnTrack(self);
    Clear(self);
    Py_TYPE(self)->tp_free(self);
}

PyObject *GetDoc(PyObject *self, void *) {
    PyObject *getter = AsReader(self)->getter;
    if (getter == nullptr)
        Py_RETURN_NONE;
    return PyObject_GetAttrString(getter, "__doc__");
}

PyObject *GetWrapped(PyObject *self, void *) {
    PyObject *getter = AsReader(self)->getter;
    if (getter == nullptr)
        Py_RETURN_NONE;
    return Py_NewRef(getter);
}

PyGetSetDef Accessors[] = {
    {"__doc__", GetDoc, nullptr, "The Python getter's doc.", nullptr},
    {"__wrapped__", GetWrapped, nullptr, "The Python getter that this reader stands for.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

StaticType ReaderType;

bool FillReaderType(PyTypeObject &type) {
    type.tp_name = "_tolvane.NativeReader";
    type.tp_basicsize = sizeof(Reader);
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL;
    type.tp_doc = "NativeReader(slot, exists, native, arguments, getter): getter(obj), with its common case\n"
                  "native(handle, *arguments) done in C while the turn runs and exists(handle) is true.";
    type.tp_new = NewReader;
    type.tp_dealloc = Dealloc;
    type.tp_traverse = Traverse;
    type.tp_clear = Clear;
    type.tp_call = PyVectorcall_Call;
    type.tp_vectorcall_offset = offsetof(Reader, call);
    type.tp_getset = Accessors;
    return true;
}

}  // namespace

int AddNativeReader(PyObject *module) {
    return AddStaticType(module, "NativeReader", ReaderType, FillReaderType);
}

}  // namespace tolvane_module
