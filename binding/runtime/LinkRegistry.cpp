// Joins the module's registry to the interpreter's ring of binding-module
// registries, or publishes it when it is the first, and fills the descriptor
// table once per process.
#include "binding/runtime/Descriptors.h"
#include "binding/runtime/InterpreterState.h"
#include "binding/runtime/Registry.h"
#include "binding/runtime/RegistrySearch.h"
#include "PyRef.h"

#include <string>
#include <string_view>

namespace {

TypeRegistry *ImportPublished() {
    void *pointer = PyCapsule_Import(kRegistryCapsuleName, 0);
    if (PyErr_Occurred()) {
        PyErr_Clear();
        return nullptr;
    }
    return static_cast<TypeRegistry *>(pointer);
}

bool InRing(TypeRegistry *start, const TypeRegistry *wanted) {
    TypeRegistry *registry = start;
    do {
        if (registry == wanted)
            return true;
        registry = registry->next;
    } while (registry != nullptr && registry != start);
    return false;
}

// Exchanging one successor of each ring merges two rings into one. When this
// registry is alone that is the plain insertion after the published one; when
// it is already in a ring from an earlier interpreter, the two rings join
// instead of one cutting the other open.
void JoinRing(TypeRegistry *published) {
    TypeRegistry *next = ModuleRegistry.next;
    ModuleRegistry.next = published->next;
    published->next = next;
}

// The capsule's name is the module's and the attribute's, joined by a dot.
void Publish() {
    const std::string_view name = kRegistryCapsuleName;
    const std::size_t dot = name.find('.');
    const std::string moduleName(name.substr(0, dot));
    const std::string attribute(name.substr(dot + 1));
    PyObject *module = PyImport_AddModule(moduleName.c_str());  // borrowed
    PyRef capsule = PyRef::Steal(PyCapsule_New(&ModuleRegistry, kRegistryCapsuleName, ReleaseRegistry));
    if (module != nullptr && capsule)
        PyModule_AddObjectRef(module, attribute.c_str(), capsule.Get());
    PyErr_Clear();
}

// A slot takes the descriptor of the same name that another module of the
// ring already has, so that one name means one descriptor in the interpreter.
void FillTable() {
    TypeRegistry *self = &ModuleRegistry;
    bool others = self->next != self;
    for (std::size_t i = 0; i < self->count; ++i) {
        TypeDescriptor *own = self->initialTypes[i];
        TypeDescriptor *used = own;
        if (others) {
            if (TypeDescriptor *found = SearchRing(self->next, self, own->name))
                used = found;
        }
        for (CastEntry *entry = self->initialCasts[i]; entry->type != nullptr; ++entry) {
            TypeDescriptor *found = others ? SearchRing(self->next, self, entry->type->name) : nullptr;
            if (found == nullptr) {
                PushCast(used, entry);
            } else if (used == own) {
                entry->type = found;
                PushCast(used, entry);
            } else if (FindCast(found->name, used) == nullptr) {
                PushCast(used, entry);
            }
        }
        self->types[i] = used;
    }
    self->types[self->count] = nullptr;
}

}  // namespace

void LinkRegistry() {
    TypeRegistry *self = &ModuleRegistry;
    bool first = self->next == nullptr;
    if (first) {
        self->next = self;
        self->initialTypes = InitialTypes();
        self->initialCasts = InitialCasts();
    }

    // Asked afresh in every interpreter: the capsule of an earlier one is gone
    // with it, and a peer first loaded now may have published a ring of its own.
    if (PublishedRegistry() == nullptr)
        RememberPublishedRegistry(ImportPublished());
    TypeRegistry *published = PublishedRegistry();
    if (published != nullptr) {
        if (InRing(published, self))
            return;
        JoinRing(published);
    } else {
        Publish();
    }

    if (first)
        FillTable();
}
