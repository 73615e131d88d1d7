// Lookups over the ring of registries, shared by linking and querying.
#pragma once

#include "binding/runtime/Records.h"

// Searches start, then each next registry, until end is reached (end itself
// is searched only when it is also the start).
TypeDescriptor *SearchRing(TypeRegistry *start, TypeRegistry *end, const char *name);

// Puts the entry at the head of the descriptor's cast list.
void PushCast(TypeDescriptor *descriptor, CastEntry *entry);
