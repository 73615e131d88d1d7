// The loader's two calls of the library entry. This file's library is the last
// item on tolvane.asi's link line, so its constructor is the last entry of the
// library's .init_array and runs after every static object has been built,
// and its destructor is the first to run at unload, before __cxa_finalize
// destroys the static objects (the log stream among them).
#include <dlfcn.h>

#include "host/LibraryEntry.h"

namespace {

// The module handle is the library's load address, as on Windows.
HMODULE OwnModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&OwnModule), &info) == 0)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

}  // namespace

// Named so that the link can require them, which pulls this file in last.
extern "C" __attribute__((constructor)) void TolvaneLoaderAttach() {
    LibraryEntry(OwnModule(), kProcessAttach);
}

extern "C" __attribute__((destructor)) void TolvaneLoaderDetach() {
    LibraryEntry(OwnModule(), kProcessDetach);
}
