// The module functions of the Vector3 class binding, in method-table order.
// "self" is an instance of the registered class, a _p_Vector3 proxy or None.
#pragma once

#include <Python.h>

namespace natives {

PyObject *Vector3_x_set(PyObject *, PyObject *args);
PyObject *Vector3_x_get(PyObject *, PyObject *args);
PyObject *Vector3__paddingx_set(PyObject *, PyObject *args);
PyObject *Vector3__paddingx_get(PyObject *, PyObject *args);
PyObject *Vector3_y_set(PyObject *, PyObject *args);
PyObject *Vector3_y_get(PyObject *, PyObject *args);
PyObject *Vector3__paddingy_set(PyObject *, PyObject *args);
PyObject *Vector3__paddingy_get(PyObject *, PyObject *args);
PyObject *Vector3_z_set(PyObject *, PyObject *args);
PyObject *Vector3_z_get(PyObject *, PyObject *args);
PyObject *Vector3__paddingz_set(PyObject *, PyObject *args);
PyObject *Vector3__paddingz_get(PyObject *, PyObject *args);
PyObject *new_Vector3(PyObject *, PyObject *args);
PyObject *delete_Vector3(PyObject *, PyObject *args);
PyObject *Vector3_swigregister(PyObject *, PyObject *args);

}  // namespace natives
