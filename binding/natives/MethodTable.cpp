// The module's functions in their fixed order: the instance-method helper,
// one function per catalogue row in catalogue order, then the Vector3 class
// binding. No entry has a documentation string.
#include <Python.h>

#include "binding/natives/InstanceMethod.h"
#include "binding/natives/RowDeclarations.h"
#include "binding/natives/Vector3Functions.h"
#include "binding/runtime/Module.h"

namespace {

#define FUNCTION(name, flags) {#name, &natives::name, flags, nullptr},
#define NATIVE(row, name, ...) {name, &natives::rows::Native##row, METH_VARARGS, nullptr},

PyMethodDef methods[] = {
    FUNCTION(SWIG_PyInstanceMethod_New, METH_O)
#include "NativeRows.inc"
    FUNCTION(Vector3_x_set, METH_VARARGS)
    FUNCTION(Vector3_x_get, METH_VARARGS)
    FUNCTION(Vector3__paddingx_set, METH_VARARGS)
    FUNCTION(Vector3__paddingx_get, METH_VARARGS)
    FUNCTION(Vector3_y_set, METH_VARARGS)
    FUNCTION(Vector3_y_get, METH_VARARGS)
    FUNCTION(Vector3__paddingy_set, METH_VARARGS)
    FUNCTION(Vector3__paddingy_get, METH_VARARGS)
    FUNCTION(Vector3_z_set, METH_VARARGS)
    FUNCTION(Vector3_z_get, METH_VARARGS)
    FUNCTION(Vector3__paddingz_set, METH_VARARGS)
    FUNCTION(Vector3__paddingz_get, METH_VARARGS)
    FUNCTION(new_Vector3, METH_VARARGS)
    FUNCTION(delete_Vector3, METH_VARARGS)
    FUNCTION(Vector3_swigregister, METH_VARARGS)
    {nullptr, nullptr, 0, nullptr},
};

#undef NATIVE
#undef FUNCTION

static_assert(sizeof methods / sizeof methods[0] == 1 + 4824 + 15 + 1);

}  // namespace

PyMethodDef *ModuleMethodTable() {
    return methods;
}
