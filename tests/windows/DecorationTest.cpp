// The decoration that checks the ScriptHookV declarations of the Windows
// build, tried on the build machine: it gives the hook's real export names
// for declarations with the Windows types, and other names for the
// declarations that once had DWORD as a 32-bit unsigned int.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "ScriptHookVDecoratedNames.h"
#include "ScriptHookVDecoration.h"

// Declarations only, never defined: outside an unnamed namespace. The struct
// and enum are the contract's own.
namespace decoration_fixture {

// The imports as ScriptHookV.h declares them for Windows, with the types
// spelled as the Windows data model has them.
namespace windows_model {
using DWORD = unsigned long;
using WORD = unsigned short;
using BYTE = unsigned char;
using BOOL = int;
using UINT64 = unsigned long long;
using Handler = void (*)(DWORD, WORD, BYTE, BOOL, BOOL, BOOL, BOOL);
void scriptRegister(HINSTANCE__ *, void (*)());
void scriptUnregister(HINSTANCE__ *);
void scriptWait(DWORD);
void keyboardHandlerRegister(Handler);
void keyboardHandlerUnregister(Handler);
void nativeInit(UINT64);
void nativePush64(UINT64);
UINT64 *nativeCall();
eGameVersion getGameVersion();
}  // namespace windows_model

// The same with DWORD as the fixed-width 32-bit type, which is unsigned int
// on Windows too.
namespace fixed_width_dword {
using DWORD = std::uint32_t;
using Handler = void (*)(DWORD, unsigned short, unsigned char, int, int, int, int);
void scriptRegister(HINSTANCE__ *, void (*)());
void scriptUnregister(HINSTANCE__ *);
void scriptWait(DWORD);
void keyboardHandlerRegister(Handler);
void keyboardHandlerUnregister(Handler);
void nativeInit(unsigned long long);
void nativePush64(unsigned long long);
unsigned long long *nativeCall();
eGameVersion getGameVersion();
}  // namespace fixed_width_dword

}  // namespace decoration_fixture

namespace windows_model = decoration_fixture::windows_model;
namespace fixed_width_dword = decoration_fixture::fixed_width_dword;

namespace {

using tolvane::decoration::DecoratedName;

// {function: its decoration} for every row of ScriptHookVImports.tsv whose
// declaration in the namespace decorates otherwise than the table says.
#define TOLVANE_COLLECT_MISMATCH(scope, function)                                       \
    if (DecoratedName<decltype(scope::function)>(#function) != TOLVANE_DECORATED_##function) \
        mismatches[#function] = DecoratedName<decltype(scope::function)>(#function);

std::map<std::string, std::string> WindowsModelMismatches() {
    std::map<std::string, std::string> mismatches;
#define X(function) TOLVANE_COLLECT_MISMATCH(windows_model, function)
    TOLVANE_SCRIPTHOOK_IMPORTS(X)
#undef X
    return mismatches;
}

std::map<std::string, std::string> FixedWidthMismatches() {
    std::map<std::string, std::string> mismatches;
#define X(function) TOLVANE_COLLECT_MISMATCH(fixed_width_dword, function)
    TOLVANE_SCRIPTHOOK_IMPORTS(X)
#undef X
    return mismatches;
}

TEST(Decoration, WindowsDeclarationsGiveEveryNameOfTheTable) {
    EXPECT_EQ(WindowsModelMismatches(), (std::map<std::string, std::string>{}));
}

TEST(Decoration, FixedWidthDwordBreaksTheThreeImportsThatTakeIt) {
    EXPECT_EQ(FixedWidthMismatches(),
              (std::map<std::string, std::string>{
                  {"keyboardHandlerRegister", "?keyboardHandlerRegister@@YAXP6AXIGEHHHH@Z@Z"},
                  {"keyboardHandlerUnregister", "?keyboardHandlerUnregister@@YAXP6AXIGEHHHH@Z@Z"},
                  {"scriptWait", "?scriptWait@@YAXI@Z"}}));
}

TEST(Decoration, CodesOfTheCoveredTypes) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {DecoratedName<void(bool, char, signed char, short, long, long long, float, double)>("f"),
         "?f@@YAX_NDCFJ_JMN@Z"},
        {DecoratedName<const char *(const char *)>("f"), "?f@@YAPEBDPEBD@Z"},
        {DecoratedName<int **()>("f"), "?f@@YAPEAPEAHXZ"},
        {DecoratedName<void(void (*)(int))>("f"), "?f@@YAXP6AXH@Z@Z"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);
}

}  // namespace
