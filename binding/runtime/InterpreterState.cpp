#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "binding/runtime/RetiredBindings.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Raw references: they must not outlive the interpreter, and a static PyRef
// would be released after it.
PyObject *CachedThisName = nullptr;
PyObject *CachedEmptyArguments = nullptr;
PyObject *CachedDestroyArguments = nullptr;
TypeRegistry *Published = nullptr;
std::vector<ClassBinding *> OwnBindings;

void DetachFrom(TypeDescriptor *descriptor, const ClassBinding *binding,
                std::vector<const TypeDescriptor *> *detached) {
    if (descriptor != nullptr && descriptor->classBinding == binding) {
        descriptor->classBinding = nullptr;
        descriptor->ownsBinding = 0;
        if (detached != nullptr)
            detached->push_back(descriptor);
    }
}

}  // namespace

PyObject *ThisName() {
    if (CachedThisName == nullptr)
        CachedThisName = PyUnicode_InternFromString("this");
    return CachedThisName;
}

PyObject *EmptyArguments() {
    if (CachedEmptyArguments == nullptr)
        CachedEmptyArguments = PyTuple_New(0);
    return CachedEmptyArguments;
}

PyObject *TakeDestroyArguments() { return std::exchange(CachedDestroyArguments, nullptr); }

void KeepDestroyArguments(PyObject *arguments) {
    PyObject *proxy = PyTuple_GET_ITEM(arguments, 0);
    // Once the registry is released nothing is cached: the cached proxy would
    // keep the bindings from ever being released.
    bool reusable = !BindingsRetired() && CachedDestroyArguments == nullptr && Py_REFCNT(arguments) == 1 &&
                    Py_REFCNT(proxy) == 1 && Py_TYPE(proxy) == ProxyType() &&
                    reinterpret_cast<SwigPyObject *>(proxy)->owned == 0 &&
                    reinterpret_cast<SwigPyObject *>(proxy)->nextProxy == nullptr;
    if (reusable)
        CachedDestroyArguments = arguments;
    else
        Py_DECREF(arguments);
}

void ReleaseInterpreterCaches() {
    Py_CLEAR(CachedThisName);
    Py_CLEAR(CachedEmptyArguments);
    Py_CLEAR(CachedDestroyArguments);
}

TypeRegistry *PublishedRegistry() { return Published; }
void RememberPublishedRegistry(TypeRegistry *registry) { Published = registry; }

void RememberOwnBinding(ClassBinding *binding) { OwnBindings.push_back(binding); }

bool IsOwnBinding(const ClassBinding *binding) {
    return std::find(OwnBindings.begin(), OwnBindings.end(), binding) != OwnBindings.end();
}

void DropOwnBinding(const ClassBinding *binding) { std::erase(OwnBindings, binding); }

std::vector<ClassBinding *> TakeOwnBindings() { return std::exchange(OwnBindings, {}); }

// Class registration spreads a binding to the source types of a descriptor's
// casts, which may belong to any registry of the ring.
void DetachBinding(const ClassBinding *binding, std::vector<const TypeDescriptor *> *detached) {
    if (binding == nullptr || ModuleRegistry.next == nullptr)
        return;
    TypeRegistry *registry = &ModuleRegistry;
    do {
        for (std::size_t i = 0; registry->types != nullptr && i < registry->count; ++i) {
            TypeDescriptor *descriptor = registry->types[i];
            if (descriptor == nullptr)
                continue;
            for (CastEntry *entry = descriptor->casts; entry != nullptr; entry = entry->next)
                DetachFrom(entry->type, binding, detached);
            DetachFrom(descriptor, binding, detached);
        }
        registry = registry->next;
    } while (registry != nullptr && registry != &ModuleRegistry);
}

void ForgetInterpreterState() {
    // Left only when a peer's capsule was released instead of this module's;
    // the peer frees the bindings of its descriptors itself.
    for (ClassBinding *binding : OwnBindings)
        DetachBinding(binding);
    OwnBindings.clear();
    ForgetRetiredBindings();
    CachedThisName = nullptr;
    CachedEmptyArguments = nullptr;
    CachedDestroyArguments = nullptr;
    Published = nullptr;
}
