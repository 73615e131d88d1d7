// The library entry of the Windows DLL. The C runtime's own entry builds the
// static objects before it calls DllMain for process attach and destroys
// them after DllMain has returned from process detach.
#include "host/LibraryEntry.h"
#include "host/contract/WindowsApi.h"

// reserved is null after FreeLibrary and non-null when the process ends.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    static_assert(kProcessAttach == DLL_PROCESS_ATTACH && kProcessDetach == DLL_PROCESS_DETACH);
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(module);
    return LibraryEntry(module, reason, reserved != nullptr);
}
