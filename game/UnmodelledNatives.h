// The natives that the game answered with zeros because nothing models
// them, with their call counts: a modder's way to tell the simulator's 0
// from the game's.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tolvane::game {

class UnmodelledNatives {
public:
    struct Entry {
        std::uint64_t hash;
        std::string name;  // the catalogue's, or the hash in hex outside it
        std::uint64_t calls;
    };

    void Count(std::uint64_t hash) { ++calls_[hash]; }
    // Most called first, then by name.
    std::vector<Entry> List() const;
    bool Empty() const { return calls_.empty(); }

    // "not modelled: GET_CLOSEST_PED, 12 calls", one line per native.
    static std::string SummaryLine(const Entry &entry);
    // The trace's record of them all, without its line end.
    static std::string TraceRecord(std::uint32_t frame, const std::vector<Entry> &entries);

private:
    std::unordered_map<std::uint64_t, std::uint64_t> calls_;
};

}  // namespace tolvane::game
