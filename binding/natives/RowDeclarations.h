// One binding function per catalogue row, defined by the shard files that
// expand RowThunks.h.
#pragma once

#include <Python.h>

namespace natives::rows {

#define NATIVE(row, ...) PyObject *Native##row(PyObject *, PyObject *args);
#include "NativeRows.inc"
#undef NATIVE

}  // namespace natives::rows
