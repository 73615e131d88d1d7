#include "support/ScriptFiber.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// GCC 12 misreads the TEB access that GetCurrentFiber inlines as an
// out-of-bounds read of an empty array.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
#include <windows.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
// winbase.h names a macro after the old cooperative Yield.
#undef Yield

#include <system_error>

namespace tolvane {
namespace {

thread_local ScriptFiber *currentFiber = nullptr;

void __stdcall StartFromWindows(void *fiber) { StartScriptFiber(static_cast<ScriptFiber *>(fiber)); }

}  // namespace

void StartScriptFiber(ScriptFiber *fiber) { fiber->Run(); }

ScriptFiber::ScriptFiber(Entry entry, std::size_t stackSize) : entry_(entry) {
    // The whole size is reserved; pages are committed as the stack grows, and
    // an overflow hits the guard page as on the game's own fibers.
    context_.fiber = CreateFiberEx(0, stackSize, FIBER_FLAG_FLOAT_SWITCH, &StartFromWindows, this);
    if (context_.fiber == nullptr)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "cannot make a script fiber");
}

ScriptFiber::~ScriptFiber() {
    if (context_.fiber != nullptr)
        DeleteFiber(context_.fiber);
}

ScriptFiber *ScriptFiber::Current() { return currentFiber; }

void ScriptFiber::Resume() {
    if (running_ || finished_)
        return;
    if (!IsThreadAFiber() && ConvertThreadToFiberEx(nullptr, FIBER_FLAG_FLOAT_SWITCH) == nullptr)
        return;
    ScriptFiber *outer = currentFiber;
    currentFiber = this;
    running_ = true;
    context_.caller = GetCurrentFiber();
    SwitchToFiber(context_.fiber);
    running_ = false;
    currentFiber = outer;
}

void ScriptFiber::Yield() {
    if (currentFiber == this)
        SwitchOut(false);
}

void ScriptFiber::SwitchOut(bool) { SwitchToFiber(context_.caller); }

void ScriptFiber::Run() {
    entry_();
    finished_ = true;
    // A fiber's function must never return: that would end the thread.
    for (;;)
        SwitchOut(true);
}

}  // namespace tolvane
