// What the runtime keeps for the interpreter that is running now. None of it
// may reach the next interpreter of the process.
#pragma once

#include "binding/runtime/Records.h"

// Drops "this" at interpreter shutdown.
void ReleaseThisName();

// The registry found in the interpreter's capsule by LinkRegistry, or null.
TypeRegistry *PublishedRegistry();
void RememberPublishedRegistry(TypeRegistry *registry);

// Class bindings made by this module's class registration in this interpreter.
void RememberOwnBinding(ClassBinding *binding);
bool IsOwnBinding(const ClassBinding *binding);
void DropOwnBinding(const ClassBinding *binding);

// Clears the binding from every descriptor of the ring that refers to it.
void DetachBinding(const ClassBinding *binding);

// Forgets, without releasing, everything above. Run when an interpreter has
// been finalized and again before the next one uses the module: the objects
// belonged to the old interpreter, whether or not they were released.
void ForgetInterpreterState();
