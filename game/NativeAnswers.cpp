#include "NativeAnswers.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "World.h"
#include "picture/DrawRecorder.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {
namespace {

struct Answers {
    std::mutex mutex;
    World world;
    DrawRecorder drawing;
    TraceWriter *trace = nullptr;
    // Each kind of fault is reported once per native, so a script that
    // repeats it every frame does not flood the terminal.
    std::set<std::pair<std::uint64_t, platform::ThreadRole>> warned;
};

Answers *answers = nullptr;

const char *WhereCalled(platform::ThreadRole role) {
    return role == platform::ThreadRole::Keyboard ? "on the keyboard thread" : "outside the script fiber";
}

void Answer(const platform::NativeCallView &call, std::uint64_t *result, bool overridden) {
    std::lock_guard lock(answers->mutex);
    const NativeRow *row = FindNative(call.hash);
    if (row == nullptr) {
        if (answers->warned.emplace(call.hash, platform::ThreadRole::Script).second)
            std::fprintf(stderr, "tolvane-game: warning: native 0x%016llX is not in the catalogue; it returns zeros\n",
                         static_cast<unsigned long long>(call.hash));
    } else if (call.thread != platform::ThreadRole::Script) {
        // The real game may crash here; this one answers and says so.
        if (answers->warned.emplace(call.hash, call.thread).second)
            std::fprintf(stderr, "tolvane-game: warning: native %s called %s (frame %u)\n", row->name,
                         WhereCalled(call.thread), call.frame);
    }
    if (row != nullptr && !overridden && !answers->drawing.Answer(call, result))
        answers->world.Answer(call, result);
    if (answers->trace != nullptr)
        answers->trace->Write(call, row, result);
}

}  // namespace

void InstallNativeAnswers(TraceWriter *trace) {
    if (answers == nullptr)
        answers = new Answers;  // outlives every call, including those made at exit
    answers->trace = trace;
    platform::SetNativeHandler(&Answer);
}

FrameDrawing DrawingOfFrame(std::uint32_t frame) {
    if (answers == nullptr) {
        FrameDrawing empty;
        empty.frame = frame;
        return empty;
    }
    std::lock_guard lock(answers->mutex);
    FrameDrawing drawing = answers->drawing.Snapshot(frame, platform::CurrentGameTime());
    drawing.player = answers->world.PlayerPosition();
    return drawing;
}

void FlushNativeTrace() {
    if (answers == nullptr)
        return;
    std::lock_guard lock(answers->mutex);
    if (answers->trace != nullptr)
        answers->trace->Flush();
}

void StopNativeTrace() {
    if (answers == nullptr)
        return;
    std::lock_guard lock(answers->mutex);
    answers->trace = nullptr;
}

}  // namespace tolvane::game
