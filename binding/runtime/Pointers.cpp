// Conversions between Python objects and native addresses.
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "binding/runtime/RetiredBindings.h"
#include "binding/runtime/ThisSlot.h"

namespace {

// Far beyond any real nesting of `this`; stops an object whose `this` is
// itself, or one that makes a new object on every access, from looping.
constexpr int kMaxThisDepth = 64;

SwigPyObject *AsProxy(PyObject *object) { return reinterpret_cast<SwigPyObject *>(object); }

// The address of the first proxy of the chain that is, or may be cast to, the
// wanted type; null with no match.
SwigPyObject *MatchChain(SwigPyObject *proxy, TypeDescriptor *descriptor, void **address) {
    SwigPyObject *link = proxy;
    for (int count = 0; link != nullptr && count < kMaxChainLinks; ++count) {
        if (descriptor == nullptr || link->descriptor == descriptor) {
            *address = link->address;
            return link;
        }
        if (link->descriptor != nullptr) {
            if (CastEntry *entry = FindCast(link->descriptor->name, descriptor)) {
                int newMemory = 0;
                *address = entry->converter != nullptr ? entry->converter(link->address, &newMemory)
                                                       : link->address;
                return link;
            }
        }
        PyObject *next = link->nextProxy;
        link = next != nullptr && IsProxy(next) ? AsProxy(next) : nullptr;
    }
    return nullptr;
}

}  // namespace

// A registered class whose instances are proxies themselves (a subtype of the
// proxy type, made in C): a result is one object of it. Not told to other
// modules as the binding's Python type: theirs allocate such objects without
// the header that a class made in Python needs.
PyTypeObject *ProxyClass(PyObject *classObject) {
    if (classObject == nullptr || !PyType_Check(classObject))
        return nullptr;
    // The base chain: a class of proxies has the proxy type's layout, so the
    // proxy type is on it (and the walk is cheaper than the MRO's).
    PyTypeObject *proxyType = ProxyType();
    auto *type = reinterpret_cast<PyTypeObject *>(classObject);
    for (PyTypeObject *base = type->tp_base; base != nullptr; base = base->tp_base)
        if (base == proxyType)
            return type;
    return nullptr;
}

// A class made in Python takes part in garbage collection, but a proxy holds
// nothing that could close a cycle: its instances are left untracked.
PyObject *NewProxyInstance(PyTypeObject *type, void *address, TypeDescriptor *descriptor, int owned) {
    SwigPyObject *object = PyType_IS_GC(type) ? PyObject_GC_New(SwigPyObject, type) : PyObject_New(SwigPyObject, type);
    if (object != nullptr)
        CountProxyMade();
    return InitProxy(object, address, descriptor, owned);
}

SwigPyObject *FindProxy(PyObject *object, PyRef &holder) {
    PyObject *current = object;
    for (int depth = 0; depth <= kMaxThisDepth; ++depth) {
        if (IsProxy(current))
            return AsProxy(current);
        PyObject *name = ThisName();
        if (name == nullptr)
            break;
        // The holder owns the value: a `this` computed on each access has no
        // other owner.
        PyObject *value;
        if (PyObject **slot = ThisSlot(current, name, false)) {
            value = *slot;
            if (value == nullptr)  // an unset slot: the lookup would fail
                break;
            holder = PyRef::Borrow(value);
        } else {
            value = PyObject_GetAttr(current, name);
            if (value == nullptr)
                break;
            holder = PyRef::Steal(value);
        }
        current = value;
    }
    PyErr_Clear();
    holder.Reset();
    return nullptr;
}

SwigPyObject *FindProxy(PyObject *object) {
    PyRef holder;
    SwigPyObject *proxy = FindProxy(object, holder);
    // Only the holder keeps such a proxy alive; without one it is not usable.
    if (proxy != nullptr && holder && Py_REFCNT(holder.Get()) == 1)
        return nullptr;
    return proxy;
}

int ConvertPointer(PyObject *object, void **address, TypeDescriptor *descriptor, int flags,
                   PyRef &holder) {
    if (object == nullptr)
        return -1;
    if (object == Py_None) {
        *address = nullptr;
        return 0;
    }
    SwigPyObject *proxy = FindProxy(object, holder);
    if (proxy == nullptr)
        return -1;
    void *result = nullptr;
    SwigPyObject *matched = MatchChain(proxy, descriptor, &result);
    if (matched == nullptr)
        return -1;
    *address = result;
    if (flags & DisownFlag) {
        // A proxy that is itself an instance hands its ownership to the proxy
        // that its `this` gives out: every link of the address gives it up.
        SwigPyObject *link = matched;
        for (int count = 0; link != nullptr && count < kMaxChainLinks; ++count) {
            if (link == matched || link->address == matched->address)
                link->owned = 0;
            PyObject *next = link->nextProxy;
            link = next != nullptr && IsProxy(next) ? AsProxy(next) : nullptr;
        }
    }
    return 0;
}

int ConvertPointer(PyObject *object, void **address, TypeDescriptor *descriptor, int flags) {
    PyRef holder;
    void *result = nullptr;
    int code = ConvertPointer(object, &result, descriptor, flags, holder);
    // Without a holder an owning proxy that only the conversion kept alive
    // would destroy its object before the caller used the address.
    if (code == 0 && holder && Py_REFCNT(holder.Get()) == 1 && IsProxy(holder.Get()) &&
        reinterpret_cast<SwigPyObject *>(holder.Get())->owned == 1)
        return -1;
    if (code == 0)
        *address = result;
    return code;
}

PyObject *NewPointerObject(void *address, TypeDescriptor *descriptor, int flags) {
    if (address == nullptr)
        return Py_NewRef(Py_None);
    ClassBinding *binding = descriptor != nullptr ? descriptor->classBinding : nullptr;
    int owned = (flags & OwnFlag) ? 1 : 0;
    PyTypeObject *peerType = binding != nullptr ? binding->pythonType : nullptr;
    if (peerType != nullptr &&
        peerType->tp_basicsize >= static_cast<Py_ssize_t>(sizeof(SwigPyObject))) {
        // The peer's type may carry more fields than a proxy and take part in
        // garbage collection: its own allocation zeroes and tracks them.
        allocfunc allocate = peerType->tp_alloc != nullptr ? peerType->tp_alloc : PyType_GenericAlloc;
        return InitProxy(reinterpret_cast<SwigPyObject *>(allocate(peerType, 0)), address, descriptor, owned);
    }
    if (binding != nullptr && !(flags & NoShadowFlag))
        if (PyTypeObject *type = ProxyClass(binding->classObject))
            return NewProxyInstance(type, address, descriptor, owned);
    PyRef proxy = PyRef::Steal(NewProxy(address, descriptor, owned));
    if (!proxy)
        return nullptr;
    if (binding == nullptr || (flags & NoShadowFlag))
        return proxy.Release();
    // On failure the owning proxy dies here and destroys the native object.
    return NewClassInstance(binding, proxy.Get());
}
