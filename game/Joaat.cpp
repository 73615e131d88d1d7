#include "Joaat.h"

namespace tolvane::game {

std::uint32_t Joaat(std::string_view text) {
    std::uint32_t hash = 0;
    for (unsigned char c : text) {
        // ASCII only: the game folds A-Z and leaves other bytes alone.
        hash += (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    return hash;
}

}  // namespace tolvane::game
