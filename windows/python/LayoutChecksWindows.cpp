// The layouts that the binding relies on, as python311.dll of the official
// 64-bit Windows builds has them. The headers are compiled with the build's
// pyconfig.h; a configuration that disagrees with the DLL (another data
// model, debug or reference-tracing fields, another digit size) stops the
// build here instead of corrupting objects in the game.
#include <Python.h>
#include <structmember.h>

#include <cstddef>

// The configuration describes the compiler that reads it.
static_assert(SIZEOF_INT == sizeof(int) && SIZEOF_LONG == sizeof(long) &&
              SIZEOF_LONG_LONG == sizeof(long long) && SIZEOF_VOID_P == sizeof(void *) &&
              SIZEOF_SIZE_T == sizeof(std::size_t) && SIZEOF_WCHAR_T == sizeof(wchar_t) &&
              SIZEOF_TIME_T == sizeof(time_t) && SIZEOF_SHORT == sizeof(short));
// LLP64, UTF-16 wide characters.
static_assert(sizeof(long) == 4 && sizeof(void *) == 8 && sizeof(wchar_t) == 2);
static_assert(sizeof(Py_ssize_t) == 8 && sizeof(Py_hash_t) == 8);

// A release interpreter: no _ob_next/_ob_prev (Py_TRACE_REFS).
static_assert(sizeof(PyObject) == 16 && offsetof(PyObject, ob_type) == 8);
static_assert(sizeof(PyVarObject) == 24);

static_assert(sizeof(PyTypeObject) == 408);
static_assert(offsetof(PyTypeObject, tp_flags) == 168);
// unsigned long: 32 bits here, 64 on Linux.
static_assert(sizeof(PyTypeObject::tp_flags) == 4);
static_assert(offsetof(PyTypeObject, tp_doc) == 176);

static_assert(sizeof(PyMethodDef) == 32 && offsetof(PyMethodDef, ml_flags) == 16);
static_assert(sizeof(PyModuleDef_Base) == 40 && sizeof(PyModuleDef) == 104);
static_assert(offsetof(PyModuleDef, m_methods) == 64);
static_assert(sizeof(PyMemberDef) == 40 && offsetof(PyMemberDef, offset) == 16 &&
              offsetof(PyMemberDef, flags) == 24);

static_assert(sizeof(PyASCIIObject) == 48 && sizeof(PyCompactUnicodeObject) == 72);

// 30-bit digits in 32-bit words after the variable-size header.
static_assert(PyLong_SHIFT == 30 && sizeof(digit) == 4);
static_assert(offsetof(PyLongObject, ob_digit) == 24);
