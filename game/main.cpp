// tolvane-game: a stand-in for the game process. It loads the plug-in, runs
// its script on a fiber frame by frame, delivers keyboard events from a
// keyboard thread and answers natives from a small world.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameOptions.h"
#include "GameRun.h"
#include "KeyScript.h"
#include "NativeAnswers.h"
#include "TraceWriter.h"
#include "tolvane/ScriptScheduler.h"

namespace fs = std::filesystem;
using namespace tolvane::game;

namespace {

// Turns the command line into one GameRun and hands it to RunGame. The directory, plug-in, key
// script and trace are checked first, and a failed check returns through Fail, whose 2 becomes the
// exit status. Paths are settled before RunGame is entered, and the native answers are installed
// before it too. Afterwards the unmodelled natives are reported, the native trace is stopped and
// its writer closed, in that order.
int Fail(const std::string &message) {
    std::fprintf(stderr, "tolvane-game: %s\n", message.c_str());
    return 2;
}

// Reads the link to the running program, so the default plug-in is found whatever the current
// directory is. When the link cannot be read, the bare name comes back and main resolves it
// against the current directory.
std::string BesideExecutable(const char *name) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return (error ? fs::path(name) : self.parent_path() / name).string();
}

bool ReadFile(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    // Streaming an empty file sets the fail state on content, not the bad state on in, so an empty
    // file still counts as read and gives an empty text.
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

}  // namespace

int main(int argc, char **argv) {
    ParsedOptions parsed = ParseGameOptions(argc, argv);
    if (!parsed.error.empty())
        return Fail(parsed.error);
    const GameOptions &options = parsed.options;
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    GameRun run;
    run.frames = options.frames;
    run.fps = options.fps;
    run.keyStorm = options.keyStorm;
    run.gameVersion = options.gameVersion;
    run.fiberStack = options.fiberStack;
    // Taken by value because options is const and the path is rewritten before the request is
    // moved into the run.
    for (PictureRequest picture : options.pictures) {
        picture.path = fs::absolute(picture.path).string();
        run.pictures.push_back(std::move(picture));
    }

    // Every path is taken relative to where the game was started, before it
    // changes into its directory.
    std::error_code error;
    const fs::path dir = fs::absolute(options.dir.empty() ? "." : options.dir, error);
    if (error || !fs::is_directory(dir, error))
        return Fail("no such directory: " + options.dir);
    run.dir = dir.string();

    const fs::path plugin = fs::absolute(options.plugin.empty() ? BesideExecutable("tolvane.asi") : options.plugin);
    if (!fs::is_regular_file(plugin, error))
        return Fail("no such plug-in: " + plugin.string());
    run.plugin = plugin.string();

    if (!options.keys.empty()) {
        std::string text;
        if (!ReadFile(options.keys, text))
            return Fail("cannot read the key script " + options.keys + ": " + std::strerror(errno));
        KeyScriptResult script = ParseKeyScript(text, options.keys);
        if (!script.error.empty())
            return Fail(script.error);
        run.keys = std::move(script.events);
    }

    TraceWriter trace;
    if (!options.trace.empty()) {
        if (std::string why = trace.Open(options.trace); !why.empty())
            return Fail("cannot write the trace " + options.trace + ": " + why);
    }
    // The answers get a pointer to a local of main, so the writer has to outlive RunGame; a null
    // pointer stands for no trace.
    InstallNativeAnswers(trace.IsOpen() ? &trace : nullptr);

    int status = RunGame(run);
    ReportUnmodelledNatives(tolvane::platform::CurrentFrame());
    StopNativeTrace();
    trace.Close();
    return status;
}
