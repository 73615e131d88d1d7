/* The Universal C Runtime's heap under the names of CrtHeap.def, for
 * mingw-w64 builds. Forced into C sources that SWIG generates, so that their
 * malloc and free are the interpreter's. */
#ifndef TOLVANE_CRT_HEAP_H
#define TOLVANE_CRT_HEAP_H

#include <stddef.h>
#include <stdlib.h>

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) void *TolvaneUcrtMalloc(size_t size);
__declspec(dllimport) void *TolvaneUcrtCalloc(size_t count, size_t size);
__declspec(dllimport) void *TolvaneUcrtRealloc(void *block, size_t size);
__declspec(dllimport) void TolvaneUcrtFree(void *block);
#ifdef __cplusplus
}
#endif

#if defined(TOLVANE_CRT_HEAP_REPLACE) && !defined(__cplusplus)
#define malloc TolvaneUcrtMalloc
#define calloc TolvaneUcrtCalloc
#define realloc TolvaneUcrtRealloc
#define free TolvaneUcrtFree
#endif

#endif
