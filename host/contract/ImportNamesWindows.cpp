// Each ScriptHookV import is declared with the types that give it, under
// MSVC's decoration, the name that ScriptHookVImports.tsv lists for it. GCC
// takes the listed name as given, so only this check ties the two together.
#include "ScriptHookVDecoratedNames.h"
#include "ScriptHookVDecoration.h"

namespace tolvane::decoration {

#define TOLVANE_CHECK_DECORATION(function)                                                      \
    static_assert(DecoratedName<decltype(::function)>(#function) == TOLVANE_DECORATED_##function, \
                  #function ": declared with other types than its name in ScriptHookVImports.tsv");
TOLVANE_SCRIPTHOOK_IMPORTS(TOLVANE_CHECK_DECORATION)
#undef TOLVANE_CHECK_DECORATION

}  // namespace tolvane::decoration
