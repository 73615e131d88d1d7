// The parameter types as error messages write them, numbered, so that a
// signature can name its parameter types with one byte each.
#pragma once

#include <cstddef>
#include <string_view>

#include "native/NativeTypes.h"

namespace natives {

inline constexpr const char *kParameterTypeNames[] = {
    "Any", "Hash", "BOOL", "int", "float", "Ped", "Vehicle", "Entity", "Player", "Object",
    "char *", "Any *", "Hash *", "int *", "float *", "Vector3 *", "Entity *", "Object *",
    "Ped *", "Vehicle *",
};

template <class Tag>
consteval std::size_t FindParameterType() {
    std::size_t i = 0;
    while (i < std::size(kParameterTypeNames) && std::string_view(kParameterTypeNames[i]) != Tag::kName)
        ++i;
    return i;
}

template <class Tag>
struct ParameterType {
    static constexpr std::size_t index = FindParameterType<Tag>();
    static_assert(index < std::size(kParameterTypeNames), "a parameter tag without its name here");
};

template <class Tag>
inline constexpr unsigned char ParameterTypeIndex = static_cast<unsigned char>(ParameterType<Tag>::index);

}  // namespace natives
