/*
 * Handles the result side of a call by hash in two steps. ResultKindOf turns the requested result
 * into a ResultKind, matching Python classes by identity and strings through a table of names;
 * ResultObject then reads the native's raw storage as that kind and builds the Python object. The
 * kind is all that links the two, so the caller's choice alone decides how the stored bits are
 * read.
 */
#include "binding/tolvane/InvokeResults.h"

#include <cstdint>
#include <cstring>

#include "binding/natives/Vector3Records.h"
#include "binding/runtime/Conversions.h"
#include "binding/runtime/Proxy.h"
#include "binding/runtime/Registry.h"
#include "native/InvokeNative.h"
#include "native/Vector3.h"

namespace tolvane_module {
namespace {

// One row of the name table. Names are compared exactly, case and spaces included, which is why
// 'char *' and 'char*' each have a row.
struct NamedKind {
    const char *name;
    ResultKind kind;
};

// Every result type of the catalogue and of today's names table, as each
// writes it; the game's handles are 32-bit signed, like Ped.
constexpr NamedKind kNamedKinds[] = {
    {"void", ResultKind::kVoid},
    {"int", ResultKind::kSigned},        {"BOOL", ResultKind::kSigned},
    {"Ped", ResultKind::kSigned},        {"Vehicle", ResultKind::kSigned},
    {"Entity", ResultKind::kSigned},     {"Player", ResultKind::kSigned},
    {"Object", ResultKind::kSigned},     {"Cam", ResultKind::kSigned},
    {"Blip", ResultKind::kSigned},       {"Interior", ResultKind::kSigned},
    {"Pickup", ResultKind::kSigned},     {"ScrHandle", ResultKind::kSigned},
    {"FireId", ResultKind::kSigned},
    {"Any", ResultKind::kUnsigned},      {"Hash", ResultKind::kUnsigned},
    {"float", ResultKind::kFloat},
    {"Vector3", ResultKind::kVector3},
    {"char *", ResultKind::kString},     {"char*", ResultKind::kString},
    {"const char *", ResultKind::kString}, {"const char*", ResultKind::kString},
    {"Any *", ResultKind::kPointer},     {"Any*", ResultKind::kPointer},
};

// True for the registered class itself, not for a subclass. While no class is registered nothing
// matches, and ResultKindOf goes on to its remaining tests.
bool IsRegisteredVector3(PyObject *wanted) {
    const ClassBinding *binding = SlotDescriptor(kVector3Slot)->classBinding;
    return binding != nullptr && binding->classObject == wanted;
}

bool NamedKindOf(PyObject *wanted, ResultKind *kind) {
    const char *name = PyUnicode_AsUTF8(wanted);
    if (name == nullptr) {
        // A string that has no UTF-8 form counts as an unknown name. Its error is cleared first
        // because the %R below runs repr, which should not start with an exception pending.
        PyErr_Clear();
    } else {
        for (const NamedKind &named : kNamedKinds) {
            if (std::strcmp(named.name, name) == 0) {
                *kind = named.kind;
                return true;
            }
        }
    }
    PyErr_Format(PyExc_ValueError,
                 "invoke() result %R is not a native result type; use one such as 'int', 'Hash', "
                 "'float', 'BOOL', 'Ped', 'const char*', 'Vector3' or 'Any *'", wanted);
    return false;
}

}  // namespace

// On failure *kind is left unwritten: an unknown string gives ValueError from NamedKindOf, an
// object of another sort TypeError. The type bool and the name 'BOOL' differ: the first gives True
// or False, the second an int.
bool ResultKindOf(PyObject *wanted, ResultKind *kind) {
    if (wanted == Py_None)
        *kind = ResultKind::kVoid;
    else if (wanted == reinterpret_cast<PyObject *>(&PyLong_Type))
        *kind = ResultKind::kSigned;
    else if (wanted == reinterpret_cast<PyObject *>(&PyBool_Type))
        *kind = ResultKind::kBool;
    else if (wanted == reinterpret_cast<PyObject *>(&PyFloat_Type))
        *kind = ResultKind::kFloat;
    else if (wanted == reinterpret_cast<PyObject *>(&PyUnicode_Type))
        *kind = ResultKind::kString;
    else if (IsRegisteredVector3(wanted))
        *kind = ResultKind::kVector3;
    else if (PyUnicode_Check(wanted))
        return NamedKindOf(wanted, kind);
    else {
        PyErr_Format(PyExc_TypeError,
                     "invoke() result must be None, int, bool, float, str, Vector3 or a native type "
                     "name such as 'Hash', not %R", wanted);
        return false;
    }
    return true;
}

PyObject *ResultObject(ResultKind kind, const UINT64 *storage) {
    using native::ReadResult;
    switch (kind) {
    case ResultKind::kVoid:
        return NoneResult();
    case ResultKind::kSigned:
        return FromInt(ReadResult<std::int32_t>(storage));
    // The bits 0xFFFFFFFF come back as 4294967295 here, but as -1 under kSigned.
    case ResultKind::kUnsigned:
        return FromUnsigned(ReadResult<std::uint32_t>(storage));
    // Any nonzero 32-bit value is True, so a native that answers 2 still gives True.
    case ResultKind::kBool:
        return PyBool_FromLong(ReadResult<std::int32_t>(storage) != 0);
    case ResultKind::kFloat:
        return FromFloat(ReadResult<float>(storage));
    case ResultKind::kString:
        // The game owns the text; it is copied into a str at once.
        return FromCharPtr(ReadResult<char *>(storage));
    case ResultKind::kVector3:
        return natives::Vector3Result(ReadResult<native::Vector3>(storage));
    case ResultKind::kPointer:
        // An address that the game owns: a proxy that never frees it.
        return NewPointerObject(ReadResult<void *>(storage), SlotDescriptor(kUnsignedLongSlot), 0);
    }
    // Each enumerator returns from its own case, so only a value outside the enum gets here.
    PyErr_SetString(PyExc_SystemError, "invoke() result kind out of range");
    return nullptr;
}

}  // namespace tolvane_module
