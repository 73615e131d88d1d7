// The capsule's destructor: runs when the interpreter that holds the
// published registry shuts down.
#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Registry.h"

void ReleaseRegistry(PyObject *capsule) {
    auto *registry = static_cast<TypeRegistry *>(
        PyCapsule_GetPointer(capsule, "swig_runtime_data4.type_pointer_capsule"));
    if (registry == nullptr) {
        PyErr_Clear();
        return;
    }
    for (std::size_t i = 0; i < registry->count; ++i) {
        TypeDescriptor *descriptor = registry->types[i];
        if (descriptor == nullptr || descriptor->ownsBinding == 0 || descriptor->classBinding == nullptr)
            continue;
        ClassBinding *binding = descriptor->classBinding;
        // These class objects belong to the interpreter that is shutting down.
        // Detach them, so that a Vector3 made by the next interpreter before
        // its package registers a class again is a bare owning proxy and never
        // calls into a dead class. The record itself is left as it is.
        DetachBinding(binding);
        Py_CLEAR(binding->newCallable);
        Py_CLEAR(binding->newArguments);
        Py_CLEAR(binding->destroy);
        DropOwnBinding(binding);
    }
    ReleaseInterpreterCaches();
}
