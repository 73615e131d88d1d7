// The least a binding function can do for each benchmarked native: a tuple
// size check, the conversions, the pushes, the call and the result. No
// messages, no registry, no classes: the floor that _gta_native is held to.
#include <Python.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ScriptHookV.h"
#include "native/Vector3.h"

namespace {

// Accepts a Python int, or a bool since that is a subclass, within the signed 32-bit range. On
// failure it returns false, leaves *v untouched and sets no exception; the caller's Refuse does
// that.
bool Int(PyObject *o, std::int32_t *v) {
    if (!PyLong_Check(o))
        return false;
    int overflow = 0;
    // A value beyond long long, such as 2**70, sets the flag instead of raising. One such as 2**31
    // fits here and is stopped by the range check.
    long long wide = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow != 0 || wide < INT32_MIN || wide > INT32_MAX)
        return false;
    *v = static_cast<std::int32_t>(wide);
    return true;
}

// The same for 0 to 4,294,967,295; a negative int is refused, not wrapped.
bool Unsigned(PyObject *o, std::uint32_t *v) {
    if (!PyLong_Check(o))
        return false;
    int overflow = 0;
    long long wide = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (overflow != 0 || wide < 0 || wide > UINT32_MAX)
        return false;
    *v = static_cast<std::uint32_t>(wide);
    return true;
}

// Takes a float, or an int by way of Int, so 5 becomes 5.0 but 2**31 is refused.
bool Float(PyObject *o, float *v) {
    if (PyFloat_Check(o)) {
        *v = static_cast<float>(PyFloat_AS_DOUBLE(o));
        return true;
    }
    std::int32_t i;
    if (!Int(o, &i))
        return false;
    *v = static_cast<float>(i);
    return true;
}

// The str's own UTF-8 form, uncopied: below what a binding that must hand
// the native a copy can reach, which makes it the floor for texts.
char *Text(PyObject *o) {
    // The text belongs to the str, so the pointer holds only while the argument tuple keeps that
    // str alive, which covers the native call. A non-str gives null, and so does a str with no
    // UTF-8 form, such as a lone surrogate.
    Py_ssize_t length;
    const char *utf8 = PyUnicode_Check(o) ? PyUnicode_AsUTF8AndSize(o, &length) : nullptr;
    return const_cast<char *>(utf8);
}

// Widens with zeros, so an int of -1, cast to unsigned by the caller, is pushed as
// 0x00000000FFFFFFFF.
void Push(std::uint32_t v) { nativePush64(v); }
void Push(float v) {
    // The native expects the float's bit pattern, not its value converted to an integer: 1.0 is
    // pushed as 0x3F800000.
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    nativePush64(bits);
}

PyObject *Refuse() {
    PyErr_SetString(PyExc_TypeError, "bad arguments");
    return nullptr;
}

PyObject *GetPlayerPed(PyObject *, PyObject *args) {
    std::int32_t player;
    // The size is tested first because PyTuple_GET_ITEM does no bounds check; the || stops before
    // reading a missing item.
    if (PyTuple_GET_SIZE(args) != 1 || !Int(PyTuple_GET_ITEM(args, 0), &player))
        return Refuse();
    nativeInit(0x43A66C31C68491C0ULL);
    Push(static_cast<std::uint32_t>(player));
    std::int32_t ped;
    std::memcpy(&ped, nativeCall(), sizeof ped);
    return PyLong_FromLong(ped);
}

// The name passed here must match the one given to PyCapsule_New, null in both places, or the
// pointer is not returned.
void FreeRecord(PyObject *capsule) {
    std::free(PyCapsule_GetPointer(capsule, nullptr));
}

PyObject *GetEntityCoords(PyObject *, PyObject *args) {
    std::int32_t entity, alive;
    if (PyTuple_GET_SIZE(args) != 2 || !Int(PyTuple_GET_ITEM(args, 0), &entity) ||
        !Int(PyTuple_GET_ITEM(args, 1), &alive))
        return Refuse();
    nativeInit(0x3FEF770D40960D5AULL);
    Push(static_cast<std::uint32_t>(entity));
    Push(static_cast<std::uint32_t>(alive));
    auto *record = static_cast<native::Vector3 *>(std::malloc(sizeof(native::Vector3)));
    std::memcpy(record, nativeCall(), sizeof *record);
    // An owning object that frees the record when it dies.
    return PyCapsule_New(record, nullptr, FreeRecord);
}

PyObject *SetEntityCoords(PyObject *, PyObject *args) {
    // b takes the four flags after the coordinates, arguments 4 to 7.
    std::int32_t entity, b[4];
    float xyz[3];
    if (PyTuple_GET_SIZE(args) != 8 || !Int(PyTuple_GET_ITEM(args, 0), &entity))
        return Refuse();
    for (int i = 0; i < 3; ++i)
        if (!Float(PyTuple_GET_ITEM(args, 1 + i), &xyz[i]))
            return Refuse();
    for (int i = 0; i < 4; ++i)
        if (!Int(PyTuple_GET_ITEM(args, 4 + i), &b[i]))
            return Refuse();
    // All conversions are finished before nativeInit, so a bad argument never leaves a call half
    // pushed.
    nativeInit(0x06843DA7060A026BULL);
    Push(static_cast<std::uint32_t>(entity));
    for (float f : xyz)
        Push(f);
    for (std::int32_t v : b)
        Push(static_cast<std::uint32_t>(v));
    nativeCall();
    Py_RETURN_NONE;
}

PyObject *GetHashKey(PyObject *, PyObject *args) {
    if (PyTuple_GET_SIZE(args) != 1)
        return Refuse();
    char *text = Text(PyTuple_GET_ITEM(args, 0));
    if (text == nullptr)
        return Refuse();
    nativeInit(0xD24D37CC275948CCULL);
    // Pushed directly, as Push takes 32 bits and would cut the address.
    nativePush64(reinterpret_cast<std::uintptr_t>(text));
    std::uint32_t hash;
    std::memcpy(&hash, nativeCall(), sizeof hash);
    // Built from the unsigned value, so a hash above 0x7FFFFFFF stays positive in Python.
    return PyLong_FromUnsignedLong(hash);
}

// int, 12 float, 3 Any, int, BOOL, BOOL, int, BOOL, char *, char *, BOOL
PyObject *DrawMarker(PyObject *, PyObject *args) {
    if (PyTuple_GET_SIZE(args) != 24)
        return Refuse();
    // ints covers arguments 16 to 20, the run of ints and BOOLs between the colours and the texts;
    // rotate is argument 23, after the texts, and so is kept apart.
    std::int32_t type, ints[5], rotate;
    float floats[12];
    std::uint32_t colour[3];
    if (!Int(PyTuple_GET_ITEM(args, 0), &type))
        return Refuse();
    for (int i = 0; i < 12; ++i)
        if (!Float(PyTuple_GET_ITEM(args, 1 + i), &floats[i]))
            return Refuse();
    for (int i = 0; i < 3; ++i)
        if (!Unsigned(PyTuple_GET_ITEM(args, 13 + i), &colour[i]))
            return Refuse();
    for (int i = 0; i < 5; ++i)
        if (!Int(PyTuple_GET_ITEM(args, 16 + i), &ints[i]))
            return Refuse();
    char *dictionary = Text(PyTuple_GET_ITEM(args, 21));
    // The second text is read only if the first succeeded, so one null test on texture covers
    // both.
    char *texture = dictionary ? Text(PyTuple_GET_ITEM(args, 22)) : nullptr;
    if (texture == nullptr || !Int(PyTuple_GET_ITEM(args, 23), &rotate))
        return Refuse();
    nativeInit(0x28477EC23D892089ULL);
    Push(static_cast<std::uint32_t>(type));
    for (float f : floats)
        Push(f);
    for (std::uint32_t v : colour)
        Push(v);
    for (std::int32_t v : ints)
        Push(static_cast<std::uint32_t>(v));
    nativePush64(reinterpret_cast<std::uintptr_t>(dictionary));
    nativePush64(reinterpret_cast<std::uintptr_t>(texture));
    Push(static_cast<std::uint32_t>(rotate));
    nativeCall();
    Py_RETURN_NONE;
}

PyMethodDef methods[] = {
    {"GET_PLAYER_PED", GetPlayerPed, METH_VARARGS, nullptr},
    {"GET_ENTITY_COORDS", GetEntityCoords, METH_VARARGS, nullptr},
    {"SET_ENTITY_COORDS", SetEntityCoords, METH_VARARGS, nullptr},
    {"GET_HASH_KEY", GetHashKey, METH_VARARGS, nullptr},
    {"DRAW_MARKER", DrawMarker, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// The -1 says that the module keeps no per-interpreter state. The definition and its method table
// are static because the module goes on pointing to them.
PyModuleDef definition = {PyModuleDef_HEAD_INIT, "_gta_native_minimum", nullptr, -1, methods,
                          nullptr, nullptr, nullptr, nullptr};

}  // namespace

// The import system looks for "PyInit_" followed by the module's name, which itself starts with an
// underscore, hence the two in a row. C linkage and default visibility let it find the symbol.
extern "C" __attribute__((visibility("default"))) PyObject *PyInit__gta_native_minimum() {
    return PyModule_Create(&definition);
}
