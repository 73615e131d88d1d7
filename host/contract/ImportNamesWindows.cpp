// Each ScriptHookV import is declared with the types that give it, under
// MSVC's decoration, the name that ScriptHookVImports.tsv lists for it. GCC
// takes the listed name as given, so only this check ties the two together.
#include "MsvcDecoration.h"
#include "ScriptHookV.h"
#include "ScriptHookVDecoratedNames.h"

namespace tolvane::decoration {

template <>
struct DecoratedTypeName<HINSTANCE__> {
    static constexpr std::string_view value = "HINSTANCE__";
};

template <>
struct DecoratedTypeName<eGameVersion> {
    static constexpr std::string_view value = "eGameVersion";
};

#define TOLVANE_CHECK_DECORATION(function)                                                      \
    static_assert(DecoratedName<decltype(::function)>(#function) == TOLVANE_DECORATED_##function, \
                  #function ": declared with other types than its name in ScriptHookVImports.tsv");
TOLVANE_SCRIPTHOOK_IMPORTS(TOLVANE_CHECK_DECORATION)
#undef TOLVANE_CHECK_DECORATION

}  // namespace tolvane::decoration
