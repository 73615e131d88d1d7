// Memory that another extension module of the interpreter may release with
// free(), or that this one releases for another: it must come from the C
// runtime that the interpreter and its modules share.
#pragma once

#include <cstddef>

namespace crt {

void *Allocate(std::size_t size);
void *AllocateZeroed(std::size_t count, std::size_t size);
void Release(void *block);

}  // namespace crt
