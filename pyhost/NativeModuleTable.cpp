#include "pyhost/NativeModuleTable.h"

#include <string.h>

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
    // The table keeps the name's address and outlives an unload of this
    // library, so the name is a heap copy, never freed: text of the library
    // would be unmapped when the game loads it again.
    char *name = strdup(kModuleName);
    return name != nullptr && PyImport_AppendInittab(name, PyInit__gta_native) != -1;
}
