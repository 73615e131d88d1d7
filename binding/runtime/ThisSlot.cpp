#include "binding/runtime/ThisSlot.h"

#include <structmember.h>

namespace {

// What _PyType_Lookup finds, borrowed. The class's attribute cache is
// invalidated by every instance the binding makes; a cached lookup would then
// miss, walk the same MRO and take one of the interpreter's finite version
// tags for the class, so the walk is done here uncached. Null also when a
// lookup failed: the attribute protocol then runs and reports it.
PyObject *LookUpInClass(PyTypeObject *type, PyObject *name) {
    if (PyType_HasFeature(type, Py_TPFLAGS_VALID_VERSION_TAG))
        return _PyType_Lookup(type, name);
    PyObject *mro = type->tp_mro;
    if (mro == nullptr || !PyTuple_Check(mro))
        return nullptr;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(mro); ++i) {
        PyObject *base = PyTuple_GET_ITEM(mro, i);
        PyObject *dict = PyType_Check(base) ? reinterpret_cast<PyTypeObject *>(base)->tp_dict : nullptr;
        if (dict == nullptr)
            return nullptr;
        if (PyObject *found = PyDict_GetItemWithError(dict, name))
            return found;
        if (PyErr_Occurred()) {
            PyErr_Clear();
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

PyObject **ThisSlot(PyObject *object, PyObject *name, bool forWrite) {
    PyTypeObject *type = Py_TYPE(object);
    if (forWrite ? type->tp_setattro != PyObject_GenericSetAttr
                 : type->tp_getattro != PyObject_GenericGetAttr)
        return nullptr;
    // A slot's member descriptor is a data descriptor, so it wins over an
    // instance dictionary just as it does in the attribute protocol.
    PyObject *descriptor = LookUpInClass(type, name);
    if (descriptor == nullptr || Py_TYPE(descriptor) != &PyMemberDescr_Type)
        return nullptr;
    PyMemberDef *member = reinterpret_cast<PyMemberDescrObject *>(descriptor)->d_member;
    // Read-only, audited or other member kinds keep their own checks.
    if (member->type != T_OBJECT_EX || member->flags != 0 ||
        !PyObject_TypeCheck(object, PyDescr_TYPE(descriptor)))
        return nullptr;
    return reinterpret_cast<PyObject **>(reinterpret_cast<char *>(object) + member->offset);
}
