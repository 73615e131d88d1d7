/*
 * Fills an oversized buffer with wcstombs, then trims it.
 */
#include "pyhost/WideToNarrow.h"

#include <cstdlib>
#include <cwchar>

std::string WideToNarrow(const wchar_t *wide) {
    // Three wide characters give 8 bytes, terminator included.
    std::size_t size = 2 * std::wcslen(wide) + 2;
    std::string narrow(size, '\0');
    std::size_t written = std::wcstombs(narrow.data(), wide, size);
    if (written == static_cast<std::size_t>(-1))
        return {};
    narrow.resize(written);
    return narrow;
}
