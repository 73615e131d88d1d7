/*
 * Keeps destroy functions usable between the registry's release and the death of the last proxy.
 * RetireOwnBindings moves the bindings into process-wide lists, where RetiredBindingOf finds them
 * by descriptor for a dying proxy. The live count decides when they go: at once if it is already
 * zero, otherwise when CountProxyGone brings it to zero.
 */
#include "binding/runtime/RetiredBindings.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "PyRef.h"
#include "binding/runtime/InterpreterState.h"

namespace {

// Detaching removes the descriptor's own link to its binding, so the pair is recorded here. One
// binding may appear in several pairs.
struct Retirement {
    const TypeDescriptor *descriptor;
    ClassBinding *binding;
};

bool Retired = false;
std::size_t LiveProxies = 0;
std::vector<ClassBinding *> RetiredBindings;
std::vector<Retirement> Attachments;

// The lists are emptied before any reference goes: a release may run Python
// code that makes and drops proxies, or registers a class.
void ReleaseRetiredBindings() {
    std::vector<ClassBinding *> bindings = std::exchange(RetiredBindings, {});
    Attachments.clear();
    std::vector<PyRef> references;
    for (ClassBinding *binding : bindings) {
        references.push_back(PyRef::Steal(std::exchange(binding->destroy, nullptr)));
        std::free(binding);
    }
}

}  // namespace

void RetireOwnBindings() {
    Retired = true;
    std::vector<PyRef> references;
    for (ClassBinding *binding : TakeOwnBindings()) {
        std::vector<const TypeDescriptor *> detached;
        DetachBinding(binding, &detached);
        for (const TypeDescriptor *descriptor : detached)
            Attachments.push_back({descriptor, binding});
        RetiredBindings.push_back(binding);
        // Only the destroy function is still needed.
        references.push_back(PyRef::Steal(std::exchange(binding->classObject, nullptr)));
        references.push_back(PyRef::Steal(std::exchange(binding->newCallable, nullptr)));
        references.push_back(PyRef::Steal(std::exchange(binding->newArguments, nullptr)));
    }
    // Dropped only after every binding is listed: releasing a class can kill proxies, which must
    // then find their destroy function.
    references.clear();
    if (LiveProxies == 0)
        ReleaseRetiredBindings();
}

bool BindingsRetired() { return Retired; }

ClassBinding *RetiredBindingOf(const TypeDescriptor *descriptor) {
    for (const Retirement &retirement : Attachments) {
        if (retirement.descriptor == descriptor)
            return retirement.binding;
    }
    return nullptr;
}

void CountProxyMade() { ++LiveProxies; }

void CountProxyGone() {
    // The zero test keeps the unsigned count from wrapping when a proxy dies after
    // ForgetRetiredBindings has reset it.
    if (LiveProxies > 0 && --LiveProxies == 0 && Retired)
        ReleaseRetiredBindings();
}

void ForgetRetiredBindings() {
    for (ClassBinding *binding : RetiredBindings)
        std::free(binding);
    RetiredBindings.clear();
    Attachments.clear();
    Retired = false;
    LiveProxies = 0;
}
