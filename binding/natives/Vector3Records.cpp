#include "binding/natives/Vector3Records.h"

#include <new>

#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"

namespace natives {

native::Vector3 *NewVector3Record(const native::Vector3 &value) {
    return new (std::nothrow) native::Vector3(value);
}

void DestroyVector3Record(native::Vector3 *record) {
    delete record;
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
