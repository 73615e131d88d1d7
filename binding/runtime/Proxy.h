// Pointer proxies: the Python objects that stand for native addresses, and
// the class bindings that make them instances of a registered Python class.
#pragma once

#include "binding/runtime/Records.h"
#include "PyRef.h"

inline constexpr int OwnFlag = 1;       // NewPointerObject: the proxy owns the native object
inline constexpr int NoShadowFlag = 2;  // NewPointerObject: bare proxy even when a class is registered
inline constexpr int DisownFlag = 1;    // ConvertPointer: the matched proxy gives up ownership

// Walks along a `this` chain stop here: this module's append refuses cycles,
// but a peer module's proxies may form one.
inline constexpr int kMaxChainLinks = 1 << 20;

PyTypeObject *ProxyType();
bool IsProxy(PyObject *object);
PyObject *NewProxy(void *address, TypeDescriptor *descriptor, int owned);

// The fields of a proxy just allocated, as a PyObject; null stays null.
inline PyObject *InitProxy(SwigPyObject *proxy, void *address, TypeDescriptor *descriptor, int owned) {
    if (proxy == nullptr)
        return nullptr;
    proxy->address = address;
    proxy->descriptor = descriptor;
    proxy->owned = owned;
    proxy->nextProxy = nullptr;
    return reinterpret_cast<PyObject *>(proxy);
}

// The proxy reached from the object through its `this` attributes, or null.
// Borrowed: valid while the object keeps its `this`; the form with a holder
// also keeps a `this` alive that is computed afresh on each access.
SwigPyObject *FindProxy(PyObject *object);
SwigPyObject *FindProxy(PyObject *object, PyRef &holder);

// 0 and the address on success, -1 on any mismatch (no Python error left).
// With a holder, the proxy found stays alive as long as the holder, so the
// address stays valid through the native call even when the object's `this`
// is made afresh on each access.
int ConvertPointer(PyObject *object, void **address, TypeDescriptor *descriptor, int flags);
int ConvertPointer(PyObject *object, void **address, TypeDescriptor *descriptor, int flags,
                   PyRef &holder);

PyObject *NewPointerObject(void *address, TypeDescriptor *descriptor, int flags);
// The class, when it is a subtype of the proxy type; otherwise null.
PyTypeObject *ProxyClass(PyObject *classObject);
// A new instance of such a class that is the proxy of the address (its
// allocation zeroes the rest), or null with the error set.
PyObject *NewProxyInstance(PyTypeObject *type, void *address, TypeDescriptor *descriptor, int owned);
PyObject *NewClassInstance(ClassBinding *binding, PyObject *proxy);
ClassBinding *NewClassBinding(PyObject *object);
void AttachClassBinding(TypeDescriptor *descriptor, ClassBinding *binding);
void RegisterClass(TypeDescriptor *descriptor, PyObject *object);

// The string "this", made at first need; belongs to one interpreter.
PyObject *ThisName();
