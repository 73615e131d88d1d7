// The capsule's destructor: runs when the interpreter that holds the
// published registry shuts down.
#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Registry.h"
#include "binding/runtime/RetiredBindings.h"

void ReleaseRegistry(PyObject *capsule) {
    auto *registry = static_cast<TypeRegistry *>(
        PyCapsule_GetPointer(capsule, kRegistryCapsuleName));
    if (registry == nullptr) {
        PyErr_Clear();
        return;
    }
    for (std::size_t i = 0; i < registry->count; ++i) {
        TypeDescriptor *descriptor = registry->types[i];
        if (descriptor == nullptr || descriptor->ownsBinding == 0 || descriptor->classBinding == nullptr)
            continue;
        ClassBinding *binding = descriptor->classBinding;
        // This module's own bindings are retired below.
        if (IsOwnBinding(binding))
            continue;
        // A binding that another module marked as owned: its references go,
        // the record stays its maker's. Detached, so that nothing calls into
        // a dead class.
        DetachBinding(binding);
        Py_CLEAR(binding->newCallable);
        Py_CLEAR(binding->newArguments);
        Py_CLEAR(binding->destroy);
    }
    // The cached proxies first: they count as live ones.
    ReleaseInterpreterCaches();
    RetireOwnBindings();
}
