/*
 * Builds a constant table from the rows of NativeRows.inc and looks rows up by hash or by name.
 * Each kind of lookup has its own map, filled from the table on first use and holding pointers
 * into it, so a row that a caller gets stays valid for the whole run. The two finders return null
 * for an unknown key.
 */
#include "Catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace tolvane::game {
namespace rows {

// The tags that NativeRows.inc writes, as names in this scope.
using enum ParamType;
// ParamType and ResultType both have a Float, so a second using enum would clash; the prefix keeps
// the two apart.
constexpr ResultType ResultVoid = ResultType::Void, ResultSigned = ResultType::Signed,
                     ResultUnsigned = ResultType::Unsigned, ResultFloat = ResultType::Float,
                     ResultVector3 = ResultType::Vector3, ResultString = ResultType::String,
                     ResultPointer = ResultType::Pointer;

// The count comes from the size of the pack, so it cannot disagree with the listed types. Unused
// entries of params are zero, which reads as Any, so readers must stop at paramCount.
template <typename... Params>
constexpr NativeRow MakeRow(std::uint32_t row, const char *name, std::uint64_t hash, ResultType result,
                            Params... params) {
    static_assert(sizeof...(Params) <= kMaxParameters);
    return NativeRow{row, name, hash, result, static_cast<std::uint8_t>(sizeof...(Params)), {params...}};
}

#define NATIVE(row, name, hash, Result, ...) MakeRow(row, name, hash, Result __VA_OPT__(, ) __VA_ARGS__),
constexpr NativeRow kRows[] = {
#include "NativeRows.inc"
};
#undef NATIVE

}  // namespace rows

namespace {

const std::unordered_map<std::uint64_t, const NativeRow *> &ByHash() {
    static const auto index = [] {
        std::unordered_map<std::uint64_t, const NativeRow *> map;
        // emplace keeps the first row if two share a hash.
        for (const NativeRow &row : rows::kRows)
            map.emplace(row.hash, &row);
        return map;
    }();
    return index;
}

const std::unordered_map<std::string_view, const NativeRow *> &ByName() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const NativeRow *> map;
        for (const NativeRow &row : rows::kRows)
            map.emplace(row.name, &row);
        return map;
    }();
    return index;
}

}  // namespace

std::span<const NativeRow> AllNatives() { return rows::kRows; }

const NativeRow *FindNative(std::uint64_t hash) {
    auto found = ByHash().find(hash);
    return found == ByHash().end() ? nullptr : found->second;
}

const NativeRow *FindNativeByName(std::string_view name) {
    auto found = ByName().find(name);
    return found == ByName().end() ? nullptr : found->second;
}

std::uint64_t RequiredNativeHash(std::string_view name) {
    const NativeRow *row = FindNativeByName(name);
    if (row == nullptr) {
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "tolvane-game: the catalogue lacks %.*s\n", static_cast<int>(name.size()), name.data());
        std::abort();
    }
    return row->hash;
}

}  // namespace tolvane::game
