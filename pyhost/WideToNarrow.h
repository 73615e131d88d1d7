#pragma once

#include <string>

// Converts in the current locale; what does not fit in twice the wide length
// plus two bytes is cut off, and text that cannot be converted comes out empty.
std::string WideToNarrow(const wchar_t *wide);
