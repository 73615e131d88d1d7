// The name that MSVC gives a free C++ function for x64, worked out from its
// type at compile time. ScriptHookV.dll exports its functions under such
// names, so a declaration whose types differ from the hook's by as little as
// unsigned int for unsigned long names a function that the DLL lacks.
//
// Covers the types of the hook's interface: the fundamental types, pointers,
// function pointers, and structs and enums named through DecoratedTypeName.
// Repeated multi-letter argument types would be back-references in MSVC's
// scheme; they are not produced here, so such a signature disagrees with its
// real name and the check fails rather than passes wrongly.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace tolvane::decoration {

// Specialised for each struct or enum that appears in a checked signature.
template <class T>
struct DecoratedTypeName;

template <class T>
constexpr std::string TypeCode();

template <class... Args>
constexpr std::string ParameterCodes() {
    if constexpr (sizeof...(Args) == 0)
        return "X";
    else
        return (std::string{} + ... + TypeCode<Args>()) + "@";
}

template <class Signature>
struct FunctionCodes;

template <class Result, class... Args>
struct FunctionCodes<Result(Args...)> {
    // Calling convention __cdecl (A), the only one on x64; a struct or enum
    // returned by value is marked ?A.
    static constexpr std::string Value() {
        std::string result = TypeCode<Result>();
        if constexpr (std::is_class_v<Result> || std::is_enum_v<Result>)
            result = "?A" + result;
        return "A" + result + ParameterCodes<Args...>() + "Z";
    }
};

template <class T>
constexpr std::string TypeCode() {
    using std::is_same_v;
    if constexpr (is_same_v<T, void>) return "X";
    else if constexpr (is_same_v<T, bool>) return "_N";
    else if constexpr (is_same_v<T, char>) return "D";
    else if constexpr (is_same_v<T, signed char>) return "C";
    else if constexpr (is_same_v<T, unsigned char>) return "E";
    else if constexpr (is_same_v<T, short>) return "F";
    else if constexpr (is_same_v<T, unsigned short>) return "G";
    else if constexpr (is_same_v<T, int>) return "H";
    else if constexpr (is_same_v<T, unsigned int>) return "I";
    else if constexpr (is_same_v<T, long>) return "J";
    else if constexpr (is_same_v<T, unsigned long>) return "K";
    else if constexpr (is_same_v<T, long long>) return "_J";
    else if constexpr (is_same_v<T, unsigned long long>) return "_K";
    else if constexpr (is_same_v<T, float>) return "M";
    else if constexpr (is_same_v<T, double>) return "N";
    else if constexpr (std::is_pointer_v<T> && std::is_function_v<std::remove_pointer_t<T>>)
        return "P6" + FunctionCodes<std::remove_pointer_t<T>>::Value();
    else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_pointer_t<T>;
        // E: a 64-bit pointer; A plain, B const.
        if constexpr (std::is_const_v<Target>)
            return "PEB" + TypeCode<std::remove_const_t<Target>>();
        else
            return "PEA" + TypeCode<Target>();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(is_same_v<std::underlying_type_t<T>, int>, "only int enumerations are covered");
        return "W4" + std::string(DecoratedTypeName<T>::value) + "@@";
    } else if constexpr (std::is_class_v<T>)
        return "U" + std::string(DecoratedTypeName<T>::value) + "@@";
    else
        static_assert(!sizeof(T), "type not covered by the decoration");
}

// ?name@@Y then the function's codes: a free function in the global scope.
template <class Signature>
constexpr std::string DecoratedName(std::string_view name) {
    return "?" + std::string(name) + "@@Y" + FunctionCodes<Signature>::Value();
}

}  // namespace tolvane::decoration
