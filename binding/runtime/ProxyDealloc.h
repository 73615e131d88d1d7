// Deallocation of a pointer proxy: destroys an owned native object first.
#pragma once

#include <Python.h>

void DeallocProxy(PyObject *self);
