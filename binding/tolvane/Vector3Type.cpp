// _tolvane.Vector3, the C base of the package's Vector3 class. Its instances
// are pointer proxies of _p_Vector3 themselves, so a native's Vector3 result
// is one object, and x, y and z read and write the record directly.
//
// A binding module made by SWIG knows a proxy only by its type's name and
// looks anything else up through `this`. For it, `this` gives out a proxy of
// the plain type for the same record, kept as the instance's next link (a
// peer does not hold what it looked up), and that proxy takes over the
// ownership, so a peer that disowns it takes the record over as it expects.
// Such a module also makes instances of its own, through `this` (SetThis).
#include "binding/natives/ArgumentErrors.h"
#include "binding/natives/Vector3Records.h"
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/ProxyDealloc.h"
#include "binding/runtime/Registry.h"
#include "binding/tolvane/Parts.h"
#include "binding/tolvane/StaticType.h"
#include "native/Vector3.h"

namespace tolvane_module {
namespace {

StaticType VectorType;

SwigPyObject *AsProxy(PyObject *object) { return reinterpret_cast<SwigPyObject *>(object); }

// Null once delete_Vector3 destroyed the record.
native::Vector3 *RecordOf(PyObject *self) { return static_cast<native::Vector3 *>(AsProxy(self)->address); }

// A field, and the accessor function whose messages its errors carry.
struct Field {
    float native::Vector3::*member;
    const char *setter;
};

Field Fields[] = {
    {&native::Vector3::x, "Vector3_x_set"},
    {&native::Vector3::y, "Vector3_y_set"},
    {&native::Vector3::z, "Vector3_z_set"},
};

// Like the accessor functions: a destroyed record reads as None.
PyObject *GetField(PyObject *self, void *closure) {
    native::Vector3 *record = RecordOf(self);
    if (record == nullptr)
        Py_RETURN_NONE;
    return PyFloat_FromDouble(record->*(static_cast<const Field *>(closure)->member));
}

int StoreField(PyObject *self, PyObject *value, const Field &field) {
    float number = 0.0f;
    if (int code = AsFloat(value, &number); code < 0) {
        natives::RaiseArgumentError(code, field.setter, 2, "float");
        return -1;
    }
    if (native::Vector3 *record = RecordOf(self))
        record->*(field.member) = number;
    return 0;
}

int SetField(PyObject *self, PyObject *value, void *closure) {
    if (value == nullptr) {
        PyErr_SetString(PyExc_AttributeError, "a Vector3 field cannot be deleted");
        return -1;
    }
    return StoreField(self, value, *static_cast<const Field *>(closure));
}

bool IsTwin(PyObject *link, const SwigPyObject *proxy) {
    return link != nullptr && Py_TYPE(link) == ProxyType() && AsProxy(link)->address == proxy->address &&
           AsProxy(link)->descriptor == proxy->descriptor;
}

PyObject *GetThis(PyObject *self, void *) {
    SwigPyObject *proxy = AsProxy(self);
    if (IsTwin(proxy->nextProxy, proxy))
        return Py_NewRef(proxy->nextProxy);
    PyObject *twin = NewProxy(proxy->address, proxy->descriptor, proxy->owned);
    if (twin == nullptr)
        return nullptr;
    AsProxy(twin)->nextProxy = proxy->nextProxy;  // the chain goes on behind it
    proxy->nextProxy = twin;
    proxy->owned = 0;
    return Py_NewRef(twin);
}

// A module made by SWIG makes its Vector3 results as an instance of the
// registered class with a record of its own, then sets `this` to its proxy of
// the result: the instance gives up the record it made and stands for that
// one, which the proxy, kept as the next link, goes on owning.
int SetThis(PyObject *self, PyObject *value, void *) {
    if (value == nullptr || !IsProxy(value) || AsProxy(value)->descriptor != SlotDescriptor(kVector3Slot)) {
        PyErr_SetString(PyExc_TypeError, "a Vector3's this must be a pointer object of a Vector3 record");
        return -1;
    }
    SwigPyObject *proxy = AsProxy(self);
    if (value == proxy->nextProxy)
        return 0;
    PyObject *link = value;
    for (int count = 0; link != nullptr && count < kMaxChainLinks; ++count, link = AsProxy(link)->nextProxy) {
        if (link == self) {
            PyErr_SetString(PyExc_ValueError, "a Vector3's this cannot lead back to itself");
            return -1;
        }
        if (!IsProxy(link))
            break;
    }
    if (proxy->owned == 1 && proxy->address != nullptr)
        natives::DestroyVector3Record(static_cast<native::Vector3 *>(proxy->address));
    proxy->address = AsProxy(value)->address;
    proxy->owned = 0;
    Py_INCREF(value);
    Py_XSETREF(proxy->nextProxy, value);
    return 0;
}

PyGetSetDef Accessors[] = {
    {"x", GetField, SetField, "x, in single precision", &Fields[0]},
    {"y", GetField, SetField, "y, in single precision", &Fields[1]},
    {"z", GetField, SetField, "z, in single precision", &Fields[2]},
    {"this", GetThis, SetThis, "a pointer object of the record, for other binding modules", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Every instance made by the class owns a zeroed record of its own; a
// native's result is made by the binding, without this.
PyObject *NewVector(PyTypeObject *type, PyObject *, PyObject *) {
    TypeDescriptor *descriptor = SlotDescriptor(kVector3Slot);
    if (descriptor == nullptr) {
        PyErr_SetString(PyExc_RuntimeError, "_gta_native is not initialised");
        return nullptr;
    }
    native::Vector3 *record = natives::NewVector3Record(native::Vector3{});
    if (record == nullptr)
        return PyErr_NoMemory();
    PyObject *self = NewProxyInstance(type, record, descriptor, 1);
    if (self == nullptr)
        natives::DestroyVector3Record(record);
    return self;
}

int InitVector(PyObject *self, PyObject *args, PyObject *keywords) {
    static const char *names[] = {"x", "y", "z", nullptr};
    PyObject *values[3] = {nullptr, nullptr, nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, keywords, "|OOO:Vector3", const_cast<char **>(names), &values[0],
                                     &values[1], &values[2]))
        return -1;
    for (int i = 0; i < 3; ++i) {
        if (values[i] != nullptr && StoreField(self, values[i], Fields[i]) < 0)
            return -1;
    }
    return 0;
}

bool FillVectorType(PyTypeObject &type) {
    PyTypeObject *base = ProxyType();
    if (base == nullptr)
        return false;
    type.tp_name = "_tolvane.Vector3";
    type.tp_basicsize = sizeof(SwigPyObject);
    type.tp_dealloc = DeallocProxy;
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    type.tp_doc = "Vector3(x=0.0, y=0.0, z=0.0): a Vector3 record of the game, owned by this object";
    type.tp_getset = Accessors;
    type.tp_base = base;
    type.tp_init = InitVector;
    type.tp_new = NewVector;
    return true;
}

}  // namespace

int AddVector3Type(PyObject *module) {
    return AddStaticType(module, "Vector3", VectorType, FillVectorType);
}

}  // namespace tolvane_module
