// How a Python object becomes the value of one native parameter, by the
// parameter's C++ type. Each From returns a binding error code and sets the
// value only on success; what a text or pointer value depends on (a text
// copy, a proxy) goes to the call's hold. They are compiled once
// (Arguments.cpp) and the types are trivial, so a signature adds no
// functions of its own here.
#pragma once

#include <Python.h>

#include <cstdint>
#include <type_traits>

#include "binding/natives/CallHold.h"
#include "native/NativeTypes.h"

namespace natives {

template <class T>
struct Argument;

template <>
struct Argument<std::int32_t> {
    std::int32_t value;
    int From(PyObject *object);
};

template <>
struct Argument<std::uint32_t> {
    std::uint32_t value;
    int From(PyObject *object);
};

template <>
struct Argument<float> {
    float value;
    int From(PyObject *object);
};

// None gives a null address and a proxy of the char descriptor its own.
template <>
struct Argument<char *> {
    char *value;
    int From(PyObject *object, CallHold &hold);
};

// None gives a null address. A pointer argument never changes who owns the
// object behind it; every handle pointer is an int pointer, Any * and Hash *
// are unsigned long ones.
template <class T>
struct Argument<T *> {
    T *value;
    int From(PyObject *object, CallHold &hold);
};

extern template struct Argument<std::int32_t *>;
extern template struct Argument<std::uint32_t *>;
extern template struct Argument<float *>;
extern template struct Argument<native::Vector3 *>;

// A number depends on nothing, so a signature of numbers needs no hold.
struct NoHold {};

template <class T>
inline constexpr bool kNeedsHold = std::is_pointer_v<T>;

template <class T, class Hold>
    requires(!kNeedsHold<T>)
inline int Take(Argument<T> &argument, PyObject *object, Hold &) {
    return argument.From(object);
}

template <class T>
    requires kNeedsHold<T>
inline int Take(Argument<T> &argument, PyObject *object, CallHold &hold) {
    return argument.From(object, hold);
}

}  // namespace natives
