// The names that the decoration of the hook's declarations gives their
// struct and enum types.
#pragma once

#include "MsvcDecoration.h"
#include "ScriptHookV.h"

namespace tolvane::decoration {

template <>
struct DecoratedTypeName<HINSTANCE__> {
    static constexpr std::string_view value = "HINSTANCE__";
};

template <>
struct DecoratedTypeName<eGameVersion> {
    static constexpr std::string_view value = "eGameVersion";
};

}  // namespace tolvane::decoration
