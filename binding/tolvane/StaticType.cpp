/*
 * Fills and readies a static type once per process; ready is set last, so after a failure the next
 * call starts again from fill.
 */
#include "binding/tolvane/StaticType.h"

namespace tolvane_module {

int AddStaticType(PyObject *module, const char *name, StaticType &holder, FillType fill) {
    PyTypeObject &type = holder.type;
    if (!holder.ready) {
        Py_SET_REFCNT(&type, 1);  // process-wide: never deallocated
        if (!fill(type) || PyType_Ready(&type) < 0)
            return -1;
        holder.ready = true;
    }
    return PyModule_AddObjectRef(module, name, reinterpret_cast<PyObject *>(&type));
}

}  // namespace tolvane_module
