/*
 * Answers native calls and keeps what is learned from them, in one Answers object behind one
 * mutex. Answer runs per call: it finds the native's row, warns where needed, lets the drawing and
 * the world reply, counts what stays unmodelled and writes the trace. The other functions take the
 * same mutex around a frame or at the end of a run, and do nothing, or return an empty value,
 * until InstallNativeAnswers has created the object.
 */
#include "NativeAnswers.h"

#include <cstdio>
#include <set>
#include <utility>

#include "DrawingTrace.h"
#include "picture/DrawRecorder.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {
namespace {

struct Answers {
    std::mutex mutex;
    DrawRecorder drawing;
    World world;
    UnmodelledNatives unmodelled;
    TraceWriter *trace = nullptr;
    // Each kind of fault is reported once per native, so a script that
    // repeats it every frame does not flood the terminal.
    std::set<std::pair<std::uint64_t, platform::ThreadRole>> warned;
};

// Null until InstallNativeAnswers. Answer needs no check, since it is registered only after the
// object exists.
Answers *answers = nullptr;

const char *WhereCalled(platform::ThreadRole role) {
    return role == platform::ThreadRole::Keyboard ? "on the keyboard thread" : "outside the script fiber";
}

void Answer(const platform::NativeCallView &call, std::uint64_t *result, bool overridden) {
    std::lock_guard lock(answers->mutex);
    const NativeRow *row = FindNative(call.hash);
    if (row == nullptr)
        row = answers->world.RowOutsideCatalogue(call.hash);
    if (row == nullptr) {
        // Script serves as the key for unknown hashes; the branch below never stores that role, so
        // the two kinds of warning cannot hide each other.
        if (answers->warned.emplace(call.hash, platform::ThreadRole::Script).second)
            std::fprintf(stderr, "tolvane-game: warning: native 0x%016llX is not in the catalogue; it returns zeros\n",
                         static_cast<unsigned long long>(call.hash));
    } else if (call.thread != platform::ThreadRole::Script) {
        // The real game may crash here; this one answers and says so.
        if (answers->warned.emplace(call.hash, call.thread).second)
            std::fprintf(stderr, "tolvane-game: warning: native %s called %s (frame %u)\n", row->name,
                         WhereCalled(call.thread), call.frame);
    }
    // A test's override stands for the game's answer: nothing is missing.
    // A hash outside the catalogue was warned about above.
    if (!overridden && !answers->drawing.Answer(call, result) && !answers->world.Answer(call, result) &&
        row != nullptr)
        answers->unmodelled.Count(call.hash);
    // Comes after the reply so that the line holds the final result slots, an override's included.
    if (answers->trace != nullptr)
        answers->trace->Write(call, row, result);
}

}  // namespace

void InstallNativeAnswers(TraceWriter *trace) {
    // A second call keeps the world and the counts and only changes the trace. The takeText
    // callback takes no lock, because a native call already holds the mutex when it reaches the
    // world, and a std::mutex must not be locked twice by one thread.
    if (answers == nullptr) {
        answers = new Answers;  // outlives every call, including those made at exit
        // A blip's name is a text command: the drawing composes it.
        answers->world.State().takeText = [] { return answers->drawing.TakeText(); };
    }
    answers->trace = trace;
    platform::SetNativeHandler(&Answer);
}

void BeginNativeFrame(std::uint32_t frame, std::uint64_t gameTimeMs) {
    if (answers == nullptr)
        return;
    std::lock_guard lock(answers->mutex);
    answers->world.BeginFrame(frame, gameTimeMs);
}

FrameDrawing DrawingOfFrame(std::uint32_t frame) {
    if (answers == nullptr) {
        FrameDrawing empty;
        empty.frame = frame;
        return empty;
    }
    std::lock_guard lock(answers->mutex);
    // Drawing and player position are read under one lock, so no native call can move the player
    // between them.
    FrameDrawing drawing = answers->drawing.Snapshot(frame, platform::CurrentGameTime());
    drawing.player = answers->world.PlayerPosition();
    return drawing;
}

void EndNativeFrame(std::uint32_t frame) {
    if (answers == nullptr)
        return;
    std::lock_guard lock(answers->mutex);
    if (answers->trace == nullptr)
        return;
    FrameDrawing drawing = answers->drawing.Snapshot(frame, platform::CurrentGameTime());
    if (ShowsAnything(drawing))
        answers->trace->WriteRecord(DrawingTraceRecord(drawing));
}

void FlushNativeTrace() {
    if (answers == nullptr)
        return;
    std::lock_guard lock(answers->mutex);
    if (answers->trace != nullptr)
        answers->trace->Flush();
}

void ReportUnmodelledNatives(std::uint32_t frame) {
    if (answers == nullptr)
        return;
    std::lock_guard lock(answers->mutex);
    if (answers->unmodelled.Empty())
        return;
    // One list serves both outputs, so they agree. The counts are not reset: a second report would
    // repeat them.
    const auto entries = answers->unmodelled.List();
    for (const auto &entry : entries)
        std::fprintf(stderr, "tolvane-game: %s\n", UnmodelledNatives::SummaryLine(entry).c_str());
    if (answers->trace != nullptr) {
        answers->trace->WriteRecord(UnmodelledNatives::TraceRecord(frame, entries));
        answers->trace->Flush();
    }
}

void StopNativeTrace() {
    if (answers == nullptr)
        return;
    // Taking the lock waits for a call that is still writing its line.
    std::lock_guard lock(answers->mutex);
    answers->trace = nullptr;
}

// The lock lasts as long as the returned value. While holding it, a thread must not call a native
// or another function here, or it would wait for itself.
WorldAccess AccessWorld() {
    if (answers == nullptr)
        return {};
    return WorldAccess{std::unique_lock(answers->mutex), &answers->world, &answers->unmodelled};
}

}  // namespace tolvane::game
