// The one record that natives exchange. Natives write it directly and the
// binding copies it byte for byte, so the layout is fixed: three floats, each
// followed by a pad word that is carried along unchanged.
#pragma once

#include <cstddef>
#include <type_traits>

#include "native/NativeTypes.h"

namespace native {

struct Vector3 {
    float x;
    DWORD _paddingx;
    float y;
    DWORD _paddingy;
    float z;
    DWORD _paddingz;
};

static_assert(sizeof(float) == 4 && sizeof(DWORD) == 4);
static_assert(sizeof(Vector3) == 24 && alignof(Vector3) == 4);
static_assert(std::is_standard_layout_v<Vector3> && std::is_trivially_copyable_v<Vector3>);
static_assert(offsetof(Vector3, x) == 0 && offsetof(Vector3, _paddingx) == 4);
static_assert(offsetof(Vector3, y) == 8 && offsetof(Vector3, _paddingy) == 12);
static_assert(offsetof(Vector3, z) == 16 && offsetof(Vector3, _paddingz) == 20);

}  // namespace native
