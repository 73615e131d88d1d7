// This module's class bindings at interpreter shutdown. The registry is
// released while the interpreter shuts down, and objects of the scripts
// (module globals, cycles) can die after it; each owning one must still be
// destroyed by its class's destroy function. So the registry's release
// retires the bindings: they are detached, so that no new instance is made,
// and give up the class at once, but keep the destroy function until the
// last proxy of the interpreter is gone.
#pragma once

#include "binding/runtime/Records.h"

// Run by the registry's release.
void RetireOwnBindings();
bool BindingsRetired();
// The retired binding that was attached to the descriptor, or null.
ClassBinding *RetiredBindingOf(const TypeDescriptor *descriptor);

// Every proxy is counted from its creation to the end of its deallocation.
void CountProxyMade();
void CountProxyGone();

// Forgets, without releasing, what an interpreter that is gone left retired
// (its proxies never died); frees the records.
void ForgetRetiredBindings();
