#include "GameRun.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <thread>

#include "KeyboardThread.h"
#include "NativeAnswers.h"
#include "picture/PictureTaker.h"
#include "tolvane/KeyboardDelivery.h"
#include "tolvane/NativeGateway.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {
namespace {

// Set from the signal handler: a lock-free atomic is safe there, and the
// keyboard thread reads it too.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void RequestStop(int) { stopRequested.store(true); }

void InstallStopSignals() {
    struct sigaction action{};
    action.sa_handler = &RequestStop;
    sigemptyset(&action.sa_mask);
    // A second Ctrl+C ends a game whose plug-in hangs while unloading.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

class FramePacer {
public:
    explicit FramePacer(double fps) : fps_(fps), start_(std::chrono::steady_clock::now()) {}

    // Waits for the start of the frame after `frame`, in short steps so that
    // a stop signal is seen at once.
    void WaitAfter(std::uint64_t frame) {
        if (fps_ <= 0)
            return;
        const auto deadline = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(static_cast<double>(frame) / fps_));
        while (!stopRequested) {
            auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                return;
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                deadline - now, std::chrono::milliseconds(20)));
        }
    }

private:
    double fps_;
    std::chrono::steady_clock::time_point start_;
};

// Game time runs at the paced rate; unpaced runs count 60 frames a second,
// so that timers and waits mean the same in a fast test run.
std::uint64_t GameTimeAt(std::uint64_t frame, double fps) {
    const double step = 1000.0 / (fps > 0 ? fps : 60.0);
    return static_cast<std::uint64_t>(std::llround(static_cast<double>(frame - 1) * step));
}

void Unload(void *plugin, const std::string &path) {
    dlclose(plugin);
    if (void *still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        std::fprintf(stderr,
                     "tolvane-game: warning: the plug-in stayed loaded after dlclose, so its detach did not run "
                     "(unique symbols or a library that depends on it keep it in memory)\n");
        dlclose(still);
    }
    if (std::size_t left = platform::RegisteredScriptCount()) {
        std::fprintf(stderr, "tolvane-game: warning: %zu script(s) still registered after unloading; dropped\n", left);
        platform::DropAllScripts();
    }
    if (std::size_t left = platform::RegisteredKeyboardHandlerCount()) {
        std::fprintf(stderr,
                     "tolvane-game: warning: %zu keyboard handler(s) still registered after unloading; dropped\n",
                     left);
        platform::DropAllKeyboardHandlers();
    }
}

}  // namespace

int RunGame(const GameRun &run) {
    platform::SetGameVersion(run.gameVersion);
    if (run.fiberStack != 0)
        platform::SetScriptStackSize(run.fiberStack);
    platform::SetFrameClock(0, 0);
    InstallStopSignals();
    if (chdir(run.dir.c_str()) != 0) {
        std::fprintf(stderr, "tolvane-game: cannot enter %s: %s\n", run.dir.c_str(), std::strerror(errno));
        return 2;
    }
    // Loading runs the plug-in's attach, which registers its script and its
    // keyboard handler; frames begin once it has returned.
    void *plugin = dlopen(run.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) {
        std::fprintf(stderr, "tolvane-game: cannot load the plug-in: %s\n", dlerror());
        return 2;
    }

    KeyboardThread keyboard(run.keyStorm, stopRequested);
    keyboard.Start();
    FramePacer pacer(run.fps);
    PictureTaker pictures(run.pictures);
    bool picturesTaken = true;
    std::uint32_t lastFrame = 0;
    std::span<const ScriptedKey> pending(run.keys);
    for (std::uint64_t frame = 1; !run.frames || frame <= *run.frames; ++frame) {
        if (stopRequested)
            break;
        platform::SetFrameClock(static_cast<std::uint32_t>(frame), GameTimeAt(frame, run.fps));
        BeginNativeFrame(static_cast<std::uint32_t>(frame), GameTimeAt(frame, run.fps));
        std::size_t count = 0;
        while (count < pending.size() && pending[count].frame == frame)
            ++count;
        keyboard.Deliver(pending.first(count));
        pending = pending.subspan(count);
        platform::RunScriptFrame();
        EndNativeFrame(static_cast<std::uint32_t>(frame));
        lastFrame = static_cast<std::uint32_t>(frame);
        picturesTaken = pictures.EndFrame(lastFrame) && picturesTaken;
        FlushNativeTrace();
        pacer.WaitAfter(frame);
    }
    keyboard.Stop(!stopRequested);
    if (!pending.empty() && !stopRequested)
        std::fprintf(stderr, "tolvane-game: warning: %zu key script event(s) after the last frame were not sent\n",
                     pending.size());

    Unload(plugin, run.plugin);
    picturesTaken = pictures.Finish(lastFrame) && picturesTaken;
    FlushNativeTrace();
    return picturesTaken ? 0 : 1;
}

}  // namespace tolvane::game
