#include "support/CrtHeap.h"

#include <cstdlib>

// One C library serves every module of the process.
namespace crt {

void *Allocate(std::size_t size) { return std::malloc(size); }
void *AllocateZeroed(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void Release(void *block) { std::free(block); }

}  // namespace crt
