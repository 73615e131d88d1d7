/* The interpreter's build configuration, as the official 64-bit Windows
 * builds of CPython 3.11 (MSVC, x64) are made. The plug-in and its companion
 * module compile against Debian's CPython 3.11 headers with this file in
 * place of Debian's, so that every layout and name follows the Windows DLL
 * that the game process loads. LayoutChecksWindows.cpp stops the build when
 * a size or offset that the binding relies on comes out otherwise.
 *
 * The data model is LLP64: int and long are 32 bits, long long and pointers
 * 64, wchar_t 16 (UTF-16).
 */
#ifndef TOLVANE_WINDOWS_PYCONFIG_H
#define TOLVANE_WINDOWS_PYCONFIG_H

#if !defined(_WIN64)
#error "this configuration is for 64-bit Windows builds only"
#endif

/* Platform selection used throughout the headers. */
#define MS_WIN32 1
#define MS_WIN64 1
#define MS_WINDOWS 1
#define NT_THREADS 1
#define WITH_THREAD 1

/* python311.dll is a shared library: functions and data come from it
 * through the import table (__declspec(dllimport)), and a module's
 * initialiser is exported (__declspec(dllexport)). */
#define Py_ENABLE_SHARED 1
#define HAVE_DECLSPEC_DLL 1

/* Type sizes of the LLP64 model. */
#define SIZEOF_SHORT 2
#define SIZEOF_INT 4
#define SIZEOF_LONG 4
#define SIZEOF_LONG_LONG 8
#define SIZEOF_FLOAT 4
#define SIZEOF_DOUBLE 8
#define SIZEOF_LONG_DOUBLE 8
#define SIZEOF_VOID_P 8
#define SIZEOF_SIZE_T 8
#define SIZEOF_TIME_T 8
#define SIZEOF_WCHAR_T 2
#define SIZEOF__BOOL 1
#define SIZEOF_OFF_T 4
#define SIZEOF_FPOS_T 8
#define SIZEOF_PID_T SIZEOF_INT
#define SIZEOF_HKEY 8
#define ALIGNOF_SIZE_T 8
#define ALIGNOF_LONG 4
#define HAVE_WCHAR_H 1

/* Little-endian IEEE 754 doubles, as on every x64 machine. */
#define DOUBLE_IS_LITTLE_ENDIAN_IEEE754 1
#define PY_LITTLE_ENDIAN 1

/* The release interpreter: no debug or reference-tracing fields in the
 * objects, the small-object allocator, docstrings kept. */
#define WITH_PYMALLOC 1
#define WITH_DOC_STRINGS 1

/* The headers ask for these C library features. */
#define HAVE_STDDEF_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_SYS_STAT_H 1
#define HAVE_ERRNO_H 1
#define HAVE_FCNTL_H 1
#define HAVE_SIGNAL_H 1
#define HAVE_DYNAMIC_LOADING 1
#define HAVE_COPYSIGN 1
#define HAVE_ROUND 1
#define HAVE_HYPOT 1

#endif /* TOLVANE_WINDOWS_PYCONFIG_H */
