#include "binding/natives/Vector3Records.h"

#include <cstdlib>

#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"

namespace natives {

// Records travel between this module and SWIG-made modules of the same
// interpreter, whose destroy functions release them with free(): they come
// from the C allocator on both sides.
native::Vector3 *NewVector3Record(const native::Vector3 &value) {
    auto *record = static_cast<native::Vector3 *>(std::malloc(sizeof(native::Vector3)));
    if (record != nullptr)
        *record = value;
    return record;
}

void DestroyVector3Record(native::Vector3 *record) {
    std::free(record);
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
