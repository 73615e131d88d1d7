#include "pyhost/NativeModuleTable.h"

#include <cstring>

#include "binding/runtime/Module.h"

namespace {

constexpr char kModuleName[] = "_gta_native";

}  // namespace

bool RegisterNativeModule() {
    // The extended table outlives Py_Finalize, so after the first start the
    // entry is already there. Appending again would list the module once more
    // per restart; the entry is pointed at this library's initialiser instead,
    // which also covers a table left behind by an earlier load of the library.
    for (_inittab *entry = PyImport_Inittab; entry->name != nullptr; ++entry) {
        if (std::strcmp(entry->name, kModuleName) == 0) {
            entry->initfunc = PyInit__gta_native;
            return true;
        }
    }
    return PyImport_AppendInittab(kModuleName, PyInit__gta_native) != -1;
}
