// What the runtime keeps for the interpreter that is running now. None of it
// may reach the next interpreter of the process.
#pragma once

#include "binding/runtime/Records.h"

#include <vector>

// Drops "this" and the cached tuples at interpreter shutdown.
void ReleaseInterpreterCaches();

// The empty argument tuple of instance creation, made at first need; borrowed.
PyObject *EmptyArguments();

// The argument tuple of a destroy call, holding a borrowing proxy, when one is
// cached (a new reference, null otherwise); the cache is empty meanwhile, so a
// destroy call that runs another one makes its own.
PyObject *TakeDestroyArguments();
// Caches the tuple again when nothing but the cache would hold it or its
// proxy, and the proxy is still a bare borrowing one; releases it otherwise.
void KeepDestroyArguments(PyObject *arguments);

// The registry found in the interpreter's capsule by LinkRegistry, or null.
TypeRegistry *PublishedRegistry();
void RememberPublishedRegistry(TypeRegistry *registry);

// Class bindings made by this module's class registration in this interpreter.
void RememberOwnBinding(ClassBinding *binding);
bool IsOwnBinding(const ClassBinding *binding);
void DropOwnBinding(const ClassBinding *binding);
// Hands over the list of them, leaving it empty.
std::vector<ClassBinding *> TakeOwnBindings();

// Clears the binding from every descriptor of the ring that refers to it,
// adding each such descriptor to detached when one is given.
void DetachBinding(const ClassBinding *binding, std::vector<const TypeDescriptor *> *detached = nullptr);

// Forgets, without releasing, everything above. Run when an interpreter has
// been finalized and again before the next one uses the module: the objects
// belonged to the old interpreter, whether or not they were released.
void ForgetInterpreterState();
