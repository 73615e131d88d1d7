// scriptRegister, scriptUnregister and scriptWait, and the game's turn of
// every registered script per frame.
#include "tolvane/ScriptScheduler.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "support/ScriptFiber.h"
#include "ScriptHookV.h"
#include "ThreadRoleState.h"

namespace tolvane::platform {
namespace {

struct Script {
    HMODULE module;
    void (*main)();
    std::unique_ptr<ScriptFiber> fiber;
    std::uint64_t wakeTime = 0;
    bool removed = false;
};

// Guards the list; never held while a fiber runs, so a script may register
// or unregister from inside its own turn.
std::mutex scriptsMutex;
std::vector<std::shared_ptr<Script>> scripts;
// The script whose fiber runs now; touched only by the scheduling thread.
Script *runningScript = nullptr;

std::atomic<std::uint32_t> frameNumber{0};
std::atomic<std::size_t> stackSize{kScriptStackSize};
std::atomic<std::uint64_t> waitCount{0};
std::atomic<std::uint64_t> gameTime{0};

void RemoveLocked(HMODULE module) {
    for (auto it = scripts.begin(); it != scripts.end();) {
        if ((*it)->module == module) {
            // A fiber suspended in scriptWait is never resumed again; its
            // stack goes with the last reference, after it has switched out.
            (*it)->removed = true;
            it = scripts.erase(it);
        } else {
            ++it;
        }
    }
}

bool StartFiber(Script &script) {
    try {
        script.fiber = std::make_unique<ScriptFiber>(script.main, ScriptStackSize());
        return true;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "ScriptHookV: %s; the script does not run\n", error.what());
        script.removed = true;
        return false;
    }
}

}  // namespace

void SetFrameClock(std::uint32_t frame, std::uint64_t gameTimeMs) {
    gameTime.store(gameTimeMs, std::memory_order_relaxed);
    frameNumber.store(frame, std::memory_order_release);
}

void SetScriptStackSize(std::size_t bytes) { stackSize.store(bytes, std::memory_order_relaxed); }
std::size_t ScriptStackSize() { return stackSize.load(std::memory_order_relaxed); }
std::uint64_t ScriptWaitCount() { return waitCount.load(std::memory_order_relaxed); }

std::uint32_t CurrentFrame() { return frameNumber.load(std::memory_order_acquire); }
std::uint64_t CurrentGameTime() { return gameTime.load(std::memory_order_relaxed); }

void RunScriptFrame() {
    if (ScriptFiber::Current() != nullptr)
        return;  // scripts are scheduled from the game's loop, not from each other
    std::vector<std::shared_ptr<Script>> turn;
    {
        std::lock_guard lock(scriptsMutex);
        turn = scripts;
    }
    for (const auto &script : turn) {
        {
            std::lock_guard lock(scriptsMutex);
            if (script->removed)
                continue;
        }
        if (!script->fiber && !StartFiber(*script))
            continue;
        if (script->fiber->Finished() || CurrentGameTime() < script->wakeTime)
            continue;
        runningScript = script.get();
        EnterScriptFiber();
        script->fiber->Resume();
        LeaveScriptFiber();
        runningScript = nullptr;
    }
}

std::size_t RegisteredScriptCount() {
    std::lock_guard lock(scriptsMutex);
    std::size_t count = 0;
    for (const auto &script : scripts)
        count += !(script->fiber && script->fiber->Finished());
    return count;
}

void DropAllScripts() {
    std::vector<std::shared_ptr<Script>> dropped;
    std::lock_guard lock(scriptsMutex);
    for (auto &script : scripts)
        script->removed = true;
    dropped.swap(scripts);
}

}  // namespace tolvane::platform

using namespace tolvane::platform;
using tolvane::ScriptFiber;

void scriptRegister(HMODULE module, void (*main)()) {
    if (main == nullptr)
        return;
    auto script = std::make_shared<Script>();
    script->module = module;
    script->main = main;
    std::lock_guard lock(scriptsMutex);
    RemoveLocked(module);  // registering again replaces the module's script
    scripts.push_back(std::move(script));
}

void scriptUnregister(HMODULE module) {
    std::lock_guard lock(scriptsMutex);
    RemoveLocked(module);
}

void scriptWait(DWORD time) {
    ScriptFiber *fiber = ScriptFiber::Current();
    if (fiber == nullptr || runningScript == nullptr) {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            std::fprintf(stderr, "ScriptHookV: scriptWait called outside a script fiber; it returns at once\n");
        return;
    }
    runningScript->wakeTime = time == 0 ? 0 : CurrentGameTime() + time;
    waitCount.fetch_add(1, std::memory_order_relaxed);
    fiber->Yield();
}
