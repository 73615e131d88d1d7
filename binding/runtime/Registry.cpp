// Descriptor lookup by name, the cast test and display names.
#include "binding/runtime/Registry.h"
#include "binding/runtime/RegistrySearch.h"

#include <cstring>

namespace {

// Every registry of the ring keeps its table sorted by byte order, so a
// bisection finds a name; a slot without a name ends the search.
TypeDescriptor *SearchRegistry(const TypeRegistry *registry, const char *name) {
    if (registry->count == 0 || registry->types == nullptr)
        return nullptr;
    std::size_t low = 0;
    std::size_t high = registry->count - 1;
    while (low <= high) {
        std::size_t mid = (low + high) / 2;
        TypeDescriptor *candidate = registry->types[mid];
        if (candidate == nullptr || candidate->name == nullptr)
            return nullptr;
        int order = std::strcmp(name, candidate->name);
        if (order == 0)
            return candidate;
        if (order < 0) {
            if (mid == 0)
                return nullptr;
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return nullptr;
}

}  // namespace

TypeDescriptor *SearchRing(TypeRegistry *start, TypeRegistry *end, const char *name) {
    TypeRegistry *registry = start;
    do {
        if (TypeDescriptor *found = SearchRegistry(registry, name))
            return found;
        registry = registry->next;
    } while (registry != nullptr && registry != end);
    return nullptr;
}

void PushCast(TypeDescriptor *descriptor, CastEntry *entry) {
    if (descriptor->casts != nullptr)
        descriptor->casts->previous = entry;
    entry->next = descriptor->casts;
    descriptor->casts = entry;
}

TypeDescriptor *QueryType(const char *name) {
    if (ModuleRegistry.next == nullptr)
        return nullptr;
    return SearchRing(&ModuleRegistry, &ModuleRegistry, name);
}

TypeDescriptor *CharDescriptor() {
    static bool lookedUp = false;
    static TypeDescriptor *remembered = nullptr;
    // Before the first link the table is empty; an answer then would be wrong
    // for the rest of the process.
    if (!lookedUp && ModuleRegistry.next != nullptr) {
        remembered = QueryType("_p_char");
        lookedUp = true;
    }
    return remembered;
}

// A match moves to the head, so the casts used most are found first.
CastEntry *FindCast(const char *name, TypeDescriptor *descriptor) {
    if (descriptor == nullptr)
        return nullptr;
    CastEntry *head = descriptor->casts;
    for (CastEntry *entry = head; entry != nullptr; entry = entry->next) {
        if (entry->type == nullptr || std::strcmp(entry->type->name, name) != 0)
            continue;
        if (entry != head) {
            entry->previous->next = entry->next;
            if (entry->next != nullptr)
                entry->next->previous = entry->previous;
            entry->next = head;
            entry->previous = nullptr;
            head->previous = entry;
            descriptor->casts = entry;
        }
        return entry;
    }
    return nullptr;
}

const char *DisplayName(const TypeDescriptor *descriptor) {
    if (descriptor == nullptr)
        return nullptr;
    if (descriptor->display == nullptr)
        return descriptor->name;
    const char *last = std::strrchr(descriptor->display, '|');
    return last != nullptr ? last + 1 : descriptor->display;
}
