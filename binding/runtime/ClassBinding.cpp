// Class bindings: how a registered Python class receives the proxies that
// this module hands out.
#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/RetiredBindings.h"
#include "binding/runtime/ThisSlot.h"
#include "support/CrtHeap.h"

namespace {

// Releases what a binding of this module holds; run only once it is
// detached from every descriptor.
void DropBinding(ClassBinding *binding) {
    Py_CLEAR(binding->classObject);
    Py_CLEAR(binding->newCallable);
    Py_CLEAR(binding->newArguments);
    Py_CLEAR(binding->destroy);
    crt::Release(binding);
}

}  // namespace

// Zeroed memory of the interpreter's C runtime: a peer module that
// published the registry releases the bindings of its descriptors with free.
ClassBinding *NewClassBinding(PyObject *object) {
    if (object == nullptr)
        return nullptr;
    auto *binding = static_cast<ClassBinding *>(crt::AllocateZeroed(1, sizeof(ClassBinding)));
    if (binding == nullptr) {
        PyErr_NoMemory();
        return nullptr;
    }
    binding->classObject = Py_NewRef(object);
    if (PyType_Check(object)) {
        binding->newArguments = Py_NewRef(object);
    } else {
        binding->newCallable = PyObject_GetAttrString(object, "__new__");
        if (binding->newCallable != nullptr)
            binding->newArguments = PyTuple_Pack(1, object);
        if (binding->newArguments == nullptr) {
            PyErr_Clear();
            Py_CLEAR(binding->newCallable);
            binding->newArguments = Py_NewRef(object);
        }
    }
    binding->destroy = PyObject_GetAttrString(object, "__swig_destroy__");
    if (binding->destroy == nullptr)
        PyErr_Clear();
    binding->destroyTakesArguments =
        binding->destroy != nullptr &&
        !(PyCFunction_Check(binding->destroy) && (PyCFunction_GET_FLAGS(binding->destroy) & METH_O));
    binding->conversionGuard = 0;
    binding->pythonType = nullptr;
    return binding;
}

void AttachClassBinding(TypeDescriptor *descriptor, ClassBinding *binding) {
    descriptor->classBinding = binding;
    for (CastEntry *entry = descriptor->casts; entry != nullptr; entry = entry->next) {
        if (entry->converter == nullptr && entry->type != nullptr && entry->type->classBinding == nullptr)
            AttachClassBinding(entry->type, binding);
    }
}

void RegisterClass(TypeDescriptor *descriptor, PyObject *object) {
    if (descriptor == nullptr)
        return;
    ClassBinding *binding = NewClassBinding(object);
    if (binding == nullptr) {
        PyErr_Clear();
        return;
    }
    // A binding this module made earlier in this interpreter is replaced:
    // detach it everywhere it spread to, then release it.
    ClassBinding *earlier = descriptor->classBinding;
    if (earlier != nullptr && IsOwnBinding(earlier)) {
        DetachBinding(earlier);
        DropOwnBinding(earlier);
        DropBinding(earlier);
    }
    AttachClassBinding(descriptor, binding);
    descriptor->ownsBinding = 1;
    RememberOwnBinding(binding);
    // Registered while the interpreter shuts down: retired with the others.
    if (BindingsRetired())
        RetireOwnBindings();
}

PyObject *NewClassInstance(ClassBinding *binding, PyObject *proxy) {
    PyObject *name = ThisName();
    if (name == nullptr)
        return nullptr;
    PyRef instance;
    // Held for the call: the code it runs may register another class.
    PyRef arguments = PyRef::Borrow(binding->newArguments);
    if (binding->newCallable != nullptr) {
        PyRef callable = PyRef::Borrow(binding->newCallable);
        instance = PyRef::Steal(PyTuple_Check(arguments.Get())
                                    ? PyObject_Call(callable.Get(), arguments.Get(), nullptr)
                                    : PyObject_CallOneArg(callable.Get(), arguments.Get()));
        if (!instance)
            return nullptr;
        if (PyObject_SetAttr(instance.Get(), name, proxy) < 0)
            return nullptr;
        return instance.Release();
    }
    // The class's own instance creation, without its initialiser.
    PyObject *classObject = arguments.Get();
    if (classObject == nullptr || !PyType_Check(classObject) ||
        reinterpret_cast<PyTypeObject *>(classObject)->tp_new == nullptr) {
        PyErr_SetString(PyExc_TypeError, "the class registered for this type cannot make instances");
        return nullptr;
    }
    auto *type = reinterpret_cast<PyTypeObject *>(classObject);
    PyObject *empty = EmptyArguments();
    if (empty == nullptr)
        return nullptr;
    instance = PyRef::Steal(type->tp_new(type, empty, nullptr));
    if (!instance)
        return nullptr;
    if (PyObject **slot = ThisSlot(instance.Get(), name, true))
        Py_XSETREF(*slot, Py_NewRef(proxy));
    else if (PyObject_SetAttr(instance.Get(), name, proxy) < 0)
        return nullptr;
#ifdef Py_DEBUG
    // The debug interpreter checks its type cache and aborts on a flag cleared
    // by hand, so there the whole invalidation runs.
    PyType_Modified(Py_TYPE(instance.Get()));
#else
    // Only the flag: the tag stays, so cached lookups of the class's
    // attributes keep hitting and no new version tag is used up per result
    // (the interpreter has 2^32 of them for the whole process).
    Py_TYPE(instance.Get())->tp_flags &= ~Py_TPFLAGS_VALID_VERSION_TAG;
#endif
    return instance.Release();
}
