// The SwigPyObject type: built once per process and shared by every
// interpreter the process starts.
#include "binding/runtime/Proxy.h"
#include "binding/runtime/ProxyDealloc.h"
#include "binding/runtime/Registry.h"
#include "binding/runtime/RetiredBindings.h"

#include <cstdint>
#include <cstring>

#include "PyRef.h"

namespace {

// Zero-filled static storage with a fixed address, so IsProxy can compare against it even before
// ProxyType has filled it in.
PyTypeObject ProxyTypeObject = {};
// Set only after PyType_Ready succeeds, so a failed attempt is tried again by the next ProxyType
// call.
bool ProxyTypeReady = false;

SwigPyObject *AsProxy(PyObject *object) { return reinterpret_cast<SwigPyObject *>(object); }

PyObject *ProxyRepr(PyObject *self) {
    // One part per link, joined once: a long chain costs neither stack nor
    // quadratic copying.
    PyRef parts = PyRef::Steal(PyList_New(0));
    if (!parts)
        return nullptr;
    PyObject *link = self;
    // The bound ends the walk even on a chain that loops; links past it are left out of the text
    // without an error.
    for (int count = 0; link != nullptr && count < kMaxChainLinks; ++count, link = AsProxy(link)->nextProxy) {
        const char *name = DisplayName(AsProxy(link)->descriptor);
        // The printed address is that of the Python proxy object, not the native address it
        // carries.
        PyRef part = PyRef::Steal(PyUnicode_FromFormat("<Swig Object of type '%s' at %p>",
                                                       name != nullptr ? name : "unknown",
                                                       static_cast<void *>(link)));
        if (!part || PyList_Append(parts.Get(), part.Get()) < 0)
            return nullptr;
    }
    // A zero-length str, not null: PyUnicode_Join would put a space between the parts for a null
    // separator.
    PyRef separator = PyRef::Steal(PyUnicode_FromStringAndSize(nullptr, 0));
    if (!separator)
        return nullptr;
    return PyUnicode_Join(separator.Get(), parts.Get());
}

PyObject *ProxyCompare(PyObject *self, PyObject *other, int op) {
    if ((op != Py_EQ && op != Py_NE) || !IsProxy(other))
        Py_RETURN_NOTIMPLEMENTED;
    // Only the addresses count; descriptor and ownership are ignored. With equal addresses, !=
    // computes true == false and so returns False.
    bool equal = reinterpret_cast<std::uintptr_t>(AsProxy(self)->address) ==
                 reinterpret_cast<std::uintptr_t>(AsProxy(other)->address);
    return PyBool_FromLong(equal == (op == Py_EQ));
}

PyObject *ProxyAsInt(PyObject *self) { return PyLong_FromVoidPtr(AsProxy(self)->address); }

PyObject *Disown(PyObject *self, PyObject *) {
    // Only this link's flag changes; later links in the chain keep theirs. DeallocProxy then frees
    // the proxy without running the destroy function.
    AsProxy(self)->owned = 0;
    Py_RETURN_NONE;
}

PyObject *Acquire(PyObject *self, PyObject *) {
    AsProxy(self)->owned = 1;
    Py_RETURN_NONE;
}

PyObject *Own(PyObject *self, PyObject *args) {
    PyObject *value = nullptr;
    if (!PyArg_UnpackTuple(args, "own", 0, 1, &value))
        return nullptr;
    // Taken before the flag changes, since the caller gets the old state. If the truth test below
    // raises, ownership stays as it was.
    PyRef previous = PyRef::Steal(PyBool_FromLong(AsProxy(self)->owned));
    if (value != nullptr) {
        int truth = PyObject_IsTrue(value);
        if (truth < 0)
            return nullptr;
        // Reduced to 0 or 1 because DeallocProxy destroys only when the flag equals 1.
        AsProxy(self)->owned = truth ? 1 : 0;
    }
    return previous.Release();
}

PyObject *Append(PyObject *self, PyObject *other) {
    if (!IsProxy(other)) {
        PyErr_Format(PyExc_TypeError, "append() argument must be SwigPyObject, not '%.200s'",
                     Py_TYPE(other)->tp_name);
        return nullptr;
    }
    // A cycle would make every walk along the chain endless.
    PyObject *link = other;
    // Appending a proxy to itself is caught at count 0; if self is the third link of other, at
    // count 2. A chain of more than kMaxChainLinks links is refused with the same error, which
    // also stops the walk on a loop without self.
    for (int count = 0; link != nullptr; ++count, link = AsProxy(link)->nextProxy) {
        if (link == self || count == kMaxChainLinks) {
            PyErr_SetString(PyExc_ValueError, "append() would make the 'this' chain a cycle");
            return nullptr;
        }
    }
    Py_INCREF(other);
    // This replaces the direct successor rather than adding at the tail, and the old successor
    // loses its reference. Taking the new reference first keeps other alive when it already is the
    // successor.
    Py_XSETREF(AsProxy(self)->nextProxy, other);
    Py_RETURN_NONE;
}

PyObject *Next(PyObject *self, PyObject *) {
    PyObject *next = AsProxy(self)->nextProxy;
    return Py_NewRef(next != nullptr ? next : Py_None);
}

PyObject *Repr(PyObject *self, PyObject *) { return ProxyRepr(self); }

PyMethodDef ProxyMethods[] = {
    {"disown", Disown, METH_NOARGS, "releases ownership of the pointer"},
    {"acquire", Acquire, METH_NOARGS, "acquires ownership of the pointer"},
    {"own", Own, METH_VARARGS, "returns/sets ownership of the pointer"},
    {"append", Append, METH_O, "appends another 'this' object"},
    {"next", Next, METH_NOARGS, "returns the next 'this' object"},
    // Coexists with the representation slot so that its documentation shows.
    {"__repr__", Repr, METH_NOARGS | METH_COEXIST, "returns object representation"},
    {nullptr, nullptr, 0, nullptr},
};

PyNumberMethods ProxyNumbers = {};

}  // namespace

PyTypeObject *ProxyType() {
    if (ProxyTypeReady)
        return &ProxyTypeObject;
    PyTypeObject &type = ProxyTypeObject;
    Py_SET_REFCNT(&type, 1);  // a static type is never deallocated
    type.tp_name = "SwigPyObject";
    type.tp_basicsize = sizeof(SwigPyObject);
    type.tp_itemsize = 0;
    type.tp_dealloc = DeallocProxy;
    type.tp_repr = ProxyRepr;
    // Only nb_int is filled, so int(proxy) works while uses that need __index__ do not.
    ProxyNumbers.nb_int = ProxyAsInt;
    type.tp_as_number = &ProxyNumbers;
    // Equality goes by address, and proxies are deliberately unhashable: they cannot be dictionary
    // keys or set members.
    type.tp_hash = PyObject_HashNotImplemented;
    type.tp_getattro = PyObject_GenericGetAttr;
    // Without the base-type flag Python code cannot subclass this type, and without the GC flag
    // the cycle collector does not track proxies.
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "Swig object carries a C/C++ instance pointer";
    type.tp_richcompare = ProxyCompare;
    type.tp_methods = ProxyMethods;
    if (PyType_Ready(&type) < 0)
        return nullptr;
    ProxyTypeReady = true;
    return &type;
}

// Every binding module of the convention has its own copy of this type, all
// named alike; the size check keeps out objects that only share the name.
bool IsProxy(PyObject *object) {
    PyTypeObject *type = Py_TYPE(object);
    if (type == &ProxyTypeObject)
        return true;
    if (std::strcmp(type->tp_name, "SwigPyObject") == 0)
        return type->tp_basicsize >= static_cast<Py_ssize_t>(sizeof(SwigPyObject));
    // Reached only for types with another name; before the type is ready nothing can derive from
    // it.
    return ProxyTypeReady && PyType_IsSubtype(type, &ProxyTypeObject);
}

PyObject *NewProxy(void *address, TypeDescriptor *descriptor, int owned) {
    PyTypeObject *type = ProxyType();
    if (type == nullptr)
        return nullptr;
    SwigPyObject *proxy = PyObject_New(SwigPyObject, type);
    // Only a real allocation is counted, to pair with the CountProxyGone in DeallocProxy. An
    // unmatched count would keep retired bindings from being released.
    if (proxy != nullptr)
        CountProxyMade();
    return InitProxy(proxy, address, descriptor, owned);
}
