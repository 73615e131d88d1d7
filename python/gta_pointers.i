// The companion pointer module: cells that natives write through their
// int *, float * and unsigned long * (Any *, Hash *) parameters. It shares
// the type registry of _gta_native, so its pointer objects carry the
// binding's own _p_int, _p_float and _p_unsigned_long descriptors. The
// package wraps these functions as IntOut, FloatOut, HashOut and IntArrayOut.
%module gta_pointers
%include <cpointer.i>
%pointer_functions(int, intp);
%pointer_functions(float, floatp);
%pointer_functions(unsigned long, ulongp);

// Array cells, for the natives that fill an int array whose first cell holds
// its size (GET_PED_NEARBY_VEHICLES). The natives see the game's script array
// layout: 64-bit slots, slot 0 the size, then one value per slot in its low
// 32 bits. The capacity is also kept in a header before slot 0, so a native
// that rewrites slot 0 cannot widen what may be read. The address handed out
// is that of slot 0, typed int * like the parameter.
%{
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

typedef struct {
    int64_t capacity;
    int64_t slots[];
} IntArrayCells;

#define INTARRAY_LIMIT 1024

static IntArrayCells *intarray_cells(int *first) {
    return (IntArrayCells *)((char *)first - offsetof(IntArrayCells, slots));
}
%}

%constant int INTARRAY_MAX_SIZE = INTARRAY_LIMIT;

%typemap(check) int *first {
  if ($1 == NULL) SWIG_exception_fail(SWIG_ValueError, "in method '$symname', the array cell is null");
}

// The functions below report a failure by setting a Python error.
%define %python_error_check(function)
%exception function {
  $action
  if (PyErr_Occurred()) SWIG_fail;
}
%enddef
%python_error_check(new_intarray);
%python_error_check(intarray_getitem);
%python_error_check(intarray_slice);

%inline %{
int *new_intarray(int size) {
    if (size < 1 || size > INTARRAY_LIMIT) {
        PyErr_Format(PyExc_ValueError, "IntArrayOut size must be from 1 to %d, not %d", INTARRAY_LIMIT, size);
        return NULL;
    }
    IntArrayCells *cells = (IntArrayCells *)calloc(1, sizeof(IntArrayCells) + (size_t)(size + 1) * sizeof(int64_t));
    if (cells == NULL) {
        PyErr_NoMemory();
        return NULL;
    }
    cells->capacity = size;
    cells->slots[0] = size;
    return (int *)cells->slots;
}

void delete_intarray(int *first) {
    if (first != NULL)
        free(intarray_cells(first));
}

int intarray_size(int *first) {
    return (int)intarray_cells(first)->capacity;
}

// Negative indexes count from the end, as for a Python sequence.
int intarray_getitem(int *first, long long index) {
    const IntArrayCells *cells = intarray_cells(first);
    long long position = index < 0 ? index + cells->capacity : index;
    if (position < 0 || position >= cells->capacity) {
        PyErr_Format(PyExc_IndexError, "IntArrayOut index %lld is out of range for %lld values",
                     index, (long long)cells->capacity);
        return 0;
    }
    return (int)(uint32_t)cells->slots[1 + position];
}

// The values that a slice of the array selects, as a new list.
PyObject *intarray_slice(int *first, PyObject *slice) {
    const IntArrayCells *cells = intarray_cells(first);
    Py_ssize_t start, stop, step;
    if (PySlice_Unpack(slice, &start, &stop, &step) < 0)
        return NULL;
    Py_ssize_t count = PySlice_AdjustIndices((Py_ssize_t)cells->capacity, &start, &stop, step);
    PyObject *values = PyList_New(count);
    if (values == NULL)
        return NULL;
    for (Py_ssize_t i = 0; i < count; ++i) {
        PyObject *value = PyLong_FromLong((int)(uint32_t)cells->slots[1 + start + i * step]);
        if (value == NULL) {
            Py_DECREF(values);
            return NULL;
        }
        PyList_SET_ITEM(values, i, value);
    }
    return values;
}
%}
