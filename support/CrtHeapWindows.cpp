#include "support/CrtHeap.h"

#include <cstdlib>

// CPython 3.11 for Windows and the modules built for it use the Universal C
// Runtime. MSVC links it itself; mingw-w64 links msvcrt.dll, whose heap is
// another, so there the UCRT's own functions are imported under other names
// (windows/CrtHeap.def).
#if defined(_MSC_VER)
namespace crt {

void *Allocate(std::size_t size) { return std::malloc(size); }
void *AllocateZeroed(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void Release(void *block) { std::free(block); }

}  // namespace crt
#else
#include "windows/CrtHeap.h"

namespace crt {

void *Allocate(std::size_t size) { return TolvaneUcrtMalloc(size); }
void *AllocateZeroed(std::size_t count, std::size_t size) { return TolvaneUcrtCalloc(count, size); }
void Release(void *block) { TolvaneUcrtFree(block); }

}  // namespace crt
#endif
