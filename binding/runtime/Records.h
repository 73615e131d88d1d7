// The records that the binding runtime shares in memory with every other
// binding module of the interpreter that follows the SWIG runtime convention.
// Field order and widths are that convention's; never reorder or add members.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdint>

struct TypeDescriptor;
struct CastEntry;
struct TypeRegistry;
struct ClassBinding;

using DynamicCastHook = TypeDescriptor *(*)(void **address);
using CastConverter = void *(*)(void *address, int *newMemory);

struct TypeDescriptor {
    const char *name;           // mangled name, the key: "_p_Vector3"
    const char *display;        // type names separated by '|', may be null in a peer's descriptor
    DynamicCastHook dynamicCast;  // never set or called by this module
    CastEntry *casts;           // head of the list of source types accepted for this one
    ClassBinding *classBinding;  // null while no Python class is registered
    std::int32_t ownsBinding;   // 1 when the binding is released with the registry
};

struct CastEntry {
    TypeDescriptor *type;       // the source type
    CastConverter converter;    // null: the address is used unchanged
    CastEntry *next;
    CastEntry *previous;
};

struct TypeRegistry {
    TypeDescriptor **types;     // count + 1 slots, the last one null
    std::size_t count;
    TypeRegistry *next;         // the ring of all registries of the interpreter
    TypeDescriptor **initialTypes;
    CastEntry **initialCasts;
    void *clientData;
};

struct ClassBinding {
    PyObject *classObject;      // owned
    PyObject *newCallable;      // owned, or null
    PyObject *newArguments;     // owned
    PyObject *destroy;          // owned, or null
    std::int32_t destroyTakesArguments;
    std::int32_t conversionGuard;
    PyTypeObject *pythonType;   // set only by peers: proxies are then made as this type
};

struct SwigPyObject {
    PyObject_HEAD
    void *address;
    TypeDescriptor *descriptor;
    std::int32_t owned;         // 0 or 1
    PyObject *nextProxy;        // owned, or null
};

static_assert(sizeof(void *) == 8 && sizeof(std::size_t) == 8);

static_assert(offsetof(TypeDescriptor, name) == 0);
static_assert(offsetof(TypeDescriptor, display) == 8);
static_assert(offsetof(TypeDescriptor, dynamicCast) == 16);
static_assert(offsetof(TypeDescriptor, casts) == 24);
static_assert(offsetof(TypeDescriptor, classBinding) == 32);
static_assert(offsetof(TypeDescriptor, ownsBinding) == 40);
static_assert(sizeof(TypeDescriptor) == 48);

static_assert(offsetof(CastEntry, type) == 0);
static_assert(offsetof(CastEntry, converter) == 8);
static_assert(offsetof(CastEntry, next) == 16);
static_assert(offsetof(CastEntry, previous) == 24);
static_assert(sizeof(CastEntry) == 32);

static_assert(offsetof(TypeRegistry, types) == 0);
static_assert(offsetof(TypeRegistry, count) == 8);
static_assert(offsetof(TypeRegistry, next) == 16);
static_assert(offsetof(TypeRegistry, initialTypes) == 24);
static_assert(offsetof(TypeRegistry, initialCasts) == 32);
static_assert(offsetof(TypeRegistry, clientData) == 40);
static_assert(sizeof(TypeRegistry) == 48);

static_assert(offsetof(ClassBinding, classObject) == 0);
static_assert(offsetof(ClassBinding, newCallable) == 8);
static_assert(offsetof(ClassBinding, newArguments) == 16);
static_assert(offsetof(ClassBinding, destroy) == 24);
static_assert(offsetof(ClassBinding, destroyTakesArguments) == 32);
static_assert(offsetof(ClassBinding, conversionGuard) == 36);
static_assert(offsetof(ClassBinding, pythonType) == 40);
static_assert(sizeof(ClassBinding) == 48);

// The object header is larger in a debug interpreter; the fields follow it.
static_assert(offsetof(SwigPyObject, address) == sizeof(PyObject));
static_assert(offsetof(SwigPyObject, descriptor) == sizeof(PyObject) + 8);
static_assert(offsetof(SwigPyObject, owned) == sizeof(PyObject) + 16);
static_assert(offsetof(SwigPyObject, nextProxy) == sizeof(PyObject) + 24);
static_assert(sizeof(SwigPyObject) == sizeof(PyObject) + 32);
