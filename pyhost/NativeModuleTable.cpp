#include "pyhost/NativeModuleTable.h"

#include <string.h>

#include <cstring>

#include "binding/runtime/Module.h"
#include "binding/tolvane/LogWriter.h"
#include "binding/tolvane/Module.h"
#include "pyhost/TurnModule.h"
#include "support/WriteLog.h"

namespace {

struct BuiltinModule {
    const char *name;
    PyObject *(*initialiser)();
};

// The natives, and the plug-in's own modules beside them.
constexpr BuiltinModule kModules[] = {
    {"_gta_native", PyInit__gta_native},
    {"_tolvane", PyInit__tolvane},
    {"_gta_turns", InitTurnModule},
};

bool RegisterModule(const BuiltinModule &module) {
    // The extended table outlives Py_Finalize, so after the first start the
    // entry is already there. Appending again would list the module once more
    // per restart; the entry is pointed at this library's initialiser instead,
    // which also covers a table left behind by an earlier load of the library.
    for (_inittab *entry = PyImport_Inittab; entry->name != nullptr; ++entry) {
        if (std::strcmp(entry->name, module.name) == 0) {
            entry->initfunc = module.initialiser;
            return true;
        }
    }
    // The table keeps the name's address and outlives an unload of this
    // library, so the name is a heap copy, never freed: text of the library
    // would be unmapped when the game loads it again.
    char *name = strdup(module.name);
    return name != nullptr && PyImport_AppendInittab(name, module.initialiser) != -1;
}

}  // namespace

bool RegisterNativeModules() {
    tolvane_module::SetLogWriter(WriteLog);
    for (const BuiltinModule &module : kModules) {
        if (!RegisterModule(module))
            return false;
    }
    return true;
}
