/*
 * Exposes PyInstanceMethod_New to Python; METH_O passes the function itself, not a tuple.
 */
#include "binding/natives/InstanceMethod.h"

namespace natives {

PyObject *SWIG_PyInstanceMethod_New(PyObject *, PyObject *function) {
    return PyInstanceMethod_New(function);
}

}  // namespace natives
