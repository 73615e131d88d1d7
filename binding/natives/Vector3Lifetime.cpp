// Creating and destroying Vector3 records from Python, and registering the
// script package's class for them.
#include "binding/natives/ArgumentErrors.h"
#include "binding/natives/Vector3Functions.h"
#include "binding/natives/Vector3Records.h"
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Module.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "PyRef.h"
#include "native/Vector3.h"

namespace natives {

// Always a bare owning proxy, even with a class registered.
PyObject *new_Vector3(PyObject *, PyObject *args) {
    if (PyTuple_GET_SIZE(args) != 0)
        return RaiseArgumentCount(args, "new_Vector3", 0);
    native::Vector3 *record = NewVector3Record(native::Vector3{});
    if (record == nullptr)
        return PyErr_NoMemory();
    PyObject *proxy = NewPointerObject(record, SlotDescriptor(kVector3Slot), OwnFlag | NoShadowFlag);
    if (proxy == nullptr)  // no proxy took the record
        DestroyVector3Record(record);
    return proxy;
}

namespace {

// The proxies that held a destroyed record forget its address, so that using
// the object again, or deleting it twice, meets a null record (which every
// Vector3 function treats as None) instead of freed memory.
void ForgetAddress(PyObject *object, void *address) {
    PyRef holder;
    SwigPyObject *proxy = FindProxy(object, holder);
    for (int count = 0; proxy != nullptr && count < kMaxChainLinks; ++count) {
        if (proxy->address == address)
            proxy->address = nullptr;
        PyObject *next = proxy->nextProxy;
        proxy = next != nullptr && IsProxy(next) ? reinterpret_cast<SwigPyObject *>(next) : nullptr;
    }
}

}  // namespace

// The proxy found gives up ownership, so that its own death later does not
// destroy the record again.
PyObject *delete_Vector3(PyObject *, PyObject *args) {
    if (PyTuple_GET_SIZE(args) != 1)
        return RaiseArgumentCount(args, "delete_Vector3", 1);
    PyObject *self = PyTuple_GET_ITEM(args, 0);
    PyRef holder;
    void *address = nullptr;
    if (int code = ConvertPointer(self, &address, SlotDescriptor(kVector3Slot), DisownFlag, holder);
        code < 0)
        return RaiseArgumentError(code, "delete_Vector3", 1, "Vector3 *");
    if (address == nullptr)
        return NoneResult();
    DestroyVector3Record(static_cast<native::Vector3 *>(address));
    ForgetAddress(self, address);
    return NoneResult();
}

namespace {

void DestroyRecordAt(void *address) { DestroyVector3Record(static_cast<native::Vector3 *>(address)); }

}  // namespace

// Its parse format names "swigregister", as the generated shadow classes do.
PyObject *Vector3_swigregister(PyObject *, PyObject *args) {
    if (PyTuple_GET_SIZE(args) != 1)
        return RaiseArgumentCount(args, "swigregister", 1);
    RegisterClass(SlotDescriptor(kVector3Slot), PyTuple_GET_ITEM(args, 0));
    return NoneResult();
}

}  // namespace natives

RecordDestroy ModuleRecordDestroy() { return {natives::delete_Vector3, natives::DestroyRecordAt}; }
