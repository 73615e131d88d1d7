#include "binding/natives/Vector3Records.h"

#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "support/CrtHeap.h"

namespace natives {

// Records travel between this module and SWIG-made modules of the same
// interpreter, whose destroy functions release them with free(): they come
// from the interpreter's C runtime on both sides.
native::Vector3 *NewVector3Record(const native::Vector3 &value) {
    auto *record = static_cast<native::Vector3 *>(crt::Allocate(sizeof(native::Vector3)));
    if (record != nullptr)
        *record = value;
    return record;
}

void DestroyVector3Record(native::Vector3 *record) {
    crt::Release(record);
}

PyObject *Vector3Result(const native::Vector3 &value) {
    native::Vector3 *record = NewVector3Record(value);
    if (record == nullptr)
        return PyErr_NoMemory();
    // On failure the record is not freed here: a failed class instance has
    // already destroyed it through its owning proxy.
    return NewPointerObject(record, SlotDescriptor(kVector3Slot), OwnFlag);
}

}  // namespace natives
