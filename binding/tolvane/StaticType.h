// The types of _tolvane are static, made once per process and kept across
// interpreters like the binding's proxy type, whose instances they may be.
#pragma once

#include <Python.h>

namespace tolvane_module {

struct StaticType {
    PyTypeObject type{};
    bool ready = false;
};

// Sets the type's slots; false, with an exception set, when it cannot.
using FillType = bool (*)(PyTypeObject &type);

// Readies the type on the first call and adds it to the module under name:
// 0 on success, -1 with an exception set.
int AddStaticType(PyObject *module, const char *name, StaticType &holder, FillType fill);

}  // namespace tolvane_module
