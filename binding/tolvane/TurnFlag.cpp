// _tolvane.turn: the one object whose attribute `on` reads and sets the
// calling thread's turn flag (TurnFlag.h).
#include "binding/tolvane/TurnFlag.h"

#include "binding/tolvane/Parts.h"
#include "binding/tolvane/StaticType.h"
#include "support/PyRef.h"

namespace tolvane_module {

constinit thread_local bool OnTurn = false;

namespace {

PyObject *GetOn(PyObject *, void *) { return PyBool_FromLong(OnTurn); }

int SetOn(PyObject *, PyObject *value, void *) {
    if (value == nullptr || !PyBool_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "turn.on must be True or False");
        return -1;
    }
    OnTurn = value == Py_True;
    return 0;
}

PyGetSetDef Accessors[] = {
    {"on", GetOn, SetOn, "True only on the thread that runs the scripts' turns, while it does.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

StaticType FlagType;

bool FillFlagType(PyTypeObject &type) {
    type.tp_name = "_tolvane.TurnFlag";
    type.tp_basicsize = sizeof(PyObject);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_doc = "The calling thread's turn flag, as the attribute on.";
    type.tp_getset = Accessors;
    return true;
}

}  // namespace

int AddTurnFlag(PyObject *module) {
    if (AddStaticType(module, "TurnFlag", FlagType, FillFlagType) < 0)
        return -1;
    // A new interpreter starts with no turns running, whatever the last one left.
    OnTurn = false;
    PyRef flag = PyRef::Steal(PyType_GenericAlloc(&FlagType.type, 0));
    if (!flag)
        return -1;
    return PyModule_AddObjectRef(module, "turn", flag.Get());
}

}  // namespace tolvane_module
