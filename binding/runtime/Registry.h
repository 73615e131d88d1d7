// The module's type registry and its place in the interpreter's ring of
// registries shared with other binding modules.
#pragma once

#include "binding/runtime/Records.h"

#include <cstddef>

inline constexpr std::size_t kDescriptorCount = 16;

// The capsule through which the binding modules of one interpreter find the
// first published registry: attribute type_pointer_capsule of the module
// swig_runtime_data4. The 4 is the version of the shared runtime's records
// (Records.h): modules of the convention put the version of the layout they
// use into the name, so a module of another layout never joins this ring
// and never reads these records.
inline constexpr char kRegistryCapsuleName[] = "swig_runtime_data4.type_pointer_capsule";

extern TypeRegistry ModuleRegistry;

// Slots of the descriptor table that binding functions use.
enum DescriptorSlot : int {
    kVector3Slot = 0,
    kCharSlot = 2,
    kFloatSlot = 3,
    kIntSlot = 4,
    kUnsignedLongSlot = 14,
};

// Read at call time: after linking, a slot may hold a peer module's
// descriptor of the same name instead of this module's own.
inline TypeDescriptor *SlotDescriptor(int slot) { return ModuleRegistry.types[slot]; }

void LinkRegistry();
TypeDescriptor *QueryType(const char *name);
TypeDescriptor *CharDescriptor();
CastEntry *FindCast(const char *name, TypeDescriptor *descriptor);
const char *DisplayName(const TypeDescriptor *descriptor);
void ReleaseRegistry(PyObject *capsule);
