// Reading and writing the six fields of a Vector3 record.
#include "binding/natives/ArgumentErrors.h"
#include "binding/natives/Arguments.h"
#include "binding/natives/CallHold.h"
#include "binding/natives/Results.h"
#include "binding/natives/Vector3Functions.h"
#include "binding/runtime/Conversions.h"
#include "native/Vector3.h"

namespace natives {

namespace {

constexpr const char *kSelfType = "Vector3 *";

// The field type's name for error messages. The primary template is null, so a new field type
// needs its own specialisation before SetField can report a bad value for it.
template <class Field>
constexpr const char *kFieldType = nullptr;
template <>
constexpr const char *kFieldType<float> = "float";
template <>
constexpr const char *kFieldType<native::DWORD> = "DWORD";

// The field is a template argument, so each setter is compiled for one member. Both arguments are
// converted before the store, which means a failed call leaves the record unchanged.
template <class Field, Field native::Vector3::*Member>
PyObject *SetField(PyObject *args, const char *name) {
    if (PyTuple_GET_SIZE(args) != 2)
        return RaiseArgumentCount(args, name, 2);
    CallHold hold;  // keeps the proxy, and so the record, alive while it is used
    Argument<native::Vector3 *> self;
    // Self is converted first: when both arguments are bad, the error names argument 1.
    if (int code = self.From(PyTuple_GET_ITEM(args, 0), hold); code < 0)
        return RaiseArgumentError(code, name, 1, kSelfType);
    Argument<Field> value;
    // Checked before self is tested for null, so a value that does not convert raises for argument
    // 2 even when self is None.
    if (int code = value.From(PyTuple_GET_ITEM(args, 1)); code < 0)
        return RaiseArgumentError(code, name, 2, kFieldType<Field>);
    if (self.value != nullptr)  // None: nothing to store into
        self.value->*Member = value.value;
    return NoneResult();
}

// None stands for no record: there is nothing to read, and the answer is None.
template <class Field, Field native::Vector3::*Member>
PyObject *GetField(PyObject *args, const char *name) {
    if (PyTuple_GET_SIZE(args) != 1)
        return RaiseArgumentCount(args, name, 1);
    CallHold hold;  // keeps the proxy, and so the record, alive while it is used
    Argument<native::Vector3 *> self;
    // Filling the hold is part of this conversion, so the address stays valid until the function
    // returns.
    if (int code = self.From(PyTuple_GET_ITEM(args, 0), hold); code < 0)
        return RaiseArgumentError(code, name, 1, kSelfType);
    if (self.value == nullptr)
        return NoneResult();
    // The field's type picks the ResultObject overload: a float field goes through FromFloat, a
    // DWORD one through an integer conversion. The Python object is built before the hold is
    // destroyed, so the record is still there when it is read.
    return ResultObject(self.value->*Member);
}

using native::DWORD;
using native::Vector3;

}  // namespace

// Each wrapper supplies a field and the name that errors show. The name is a separate literal and
// must be kept equal to the one in the method table by hand.
PyObject *Vector3_x_set(PyObject *, PyObject *args) {
    return SetField<float, &Vector3::x>(args, "Vector3_x_set");
}
PyObject *Vector3_x_get(PyObject *, PyObject *args) {
    return GetField<float, &Vector3::x>(args, "Vector3_x_get");
}
// The padding words are ordinary fields to Python, but take integers where the coordinates take
// floats.
PyObject *Vector3__paddingx_set(PyObject *, PyObject *args) {
    return SetField<DWORD, &Vector3::_paddingx>(args, "Vector3__paddingx_set");
}
PyObject *Vector3__paddingx_get(PyObject *, PyObject *args) {
    return GetField<DWORD, &Vector3::_paddingx>(args, "Vector3__paddingx_get");
}
PyObject *Vector3_y_set(PyObject *, PyObject *args) {
    return SetField<float, &Vector3::y>(args, "Vector3_y_set");
}
PyObject *Vector3_y_get(PyObject *, PyObject *args) {
    return GetField<float, &Vector3::y>(args, "Vector3_y_get");
}
PyObject *Vector3__paddingy_set(PyObject *, PyObject *args) {
    return SetField<DWORD, &Vector3::_paddingy>(args, "Vector3__paddingy_set");
}
PyObject *Vector3__paddingy_get(PyObject *, PyObject *args) {
    return GetField<DWORD, &Vector3::_paddingy>(args, "Vector3__paddingy_get");
}
// For example, Vector3_z_set(v, 2.5) turns v into a record address and 2.5 into a float, then
// stores only z.
PyObject *Vector3_z_set(PyObject *, PyObject *args) {
    return SetField<float, &Vector3::z>(args, "Vector3_z_set");
}
PyObject *Vector3_z_get(PyObject *, PyObject *args) {
    return GetField<float, &Vector3::z>(args, "Vector3_z_get");
}
PyObject *Vector3__paddingz_set(PyObject *, PyObject *args) {
    return SetField<DWORD, &Vector3::_paddingz>(args, "Vector3__paddingz_set");
}
// Called with two arguments, this fails the size check against 1 and raises before self is looked
// at.
PyObject *Vector3__paddingz_get(PyObject *, PyObject *args) {
    return GetField<DWORD, &Vector3::_paddingz>(args, "Vector3__paddingz_get");
}

}  // namespace natives
