// The natives of the Vector3 benchmark as Debian's swig wraps them on its own:
// a Vector3 struct with its shadow class, and the same calling sequence
// through the ScriptHookV stand-in that _gta_native uses. Built with a type
// table of its own (SWIG_TYPE_TABLE), so that its Vector3 class never
// replaces the package's in the registry that _gta_native shares.
%module swig_natives
%{
#include <cstring>
#include "ScriptHookV.h"

typedef int Entity;

struct Vector3 {
    float x;
    DWORD _paddingx;
    float y;
    DWORD _paddingy;
    float z;
    DWORD _paddingz;
};

static Entity PLAYER_PED_ID() {
    nativeInit(0xD80958FC74E988A6ULL);
    return static_cast<Entity>(*nativeCall());
}

static Vector3 GET_ENTITY_COORDS(Entity entity, BOOL p1) {
    nativeInit(0x3FEF770D40960D5AULL);
    nativePush64(static_cast<UINT64>(static_cast<std::uint32_t>(entity)));
    nativePush64(static_cast<UINT64>(static_cast<std::uint32_t>(p1)));
    Vector3 result;
    std::memcpy(&result, nativeCall(), sizeof result);
    return result;
}
%}

typedef unsigned int DWORD;
typedef int BOOL;
typedef int Entity;

struct Vector3 {
    float x;
    DWORD _paddingx;
    float y;
    DWORD _paddingy;
    float z;
    DWORD _paddingz;
};

Entity PLAYER_PED_ID();
Vector3 GET_ENTITY_COORDS(Entity entity, BOOL p1);
