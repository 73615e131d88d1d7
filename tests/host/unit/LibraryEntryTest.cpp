// Loading and unloading tolvane.asi the way the game does, without the game:
// attach runs once the log stream exists, and all of the detach handling,
// the interpreter's shutdown included, reaches the file before the stream
// is closed.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LogFile.h"
#include "tolvane/KeyboardDelivery.h"
#include "tolvane/ScriptScheduler.h"

namespace {

namespace fs = std::filesystem;

const char kPackage[] = R"(
import _gta_native
def _init(): pass
def _tick(): pass
def _key(*args, **kwargs): pass
def _exit(): pass
)";

const std::vector<std::string> kStop = {"Py3kFinalize called", "Finalising", "Acquiring GIL",
                                        "Calling gta._exit()", "Returned from gta._exit()",
                                        "Finalising", "Finalised"};

// The messages of the log, without the prefixes.
std::vector<std::string> LogMessages() {
    std::vector<std::string> messages;
    for (const std::string &line : ReadLogLines()) {
        std::size_t at = line.find(": ");
        messages.push_back(at == std::string::npos ? line : line.substr(at + 2));
    }
    return messages;
}

std::vector<std::string> Tail(const std::vector<std::string> &lines, std::size_t count) {
    return std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())),
                                    lines.end());
}

class LibraryEntry : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tolvane-entry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "python" / "gta");
        std::ofstream(folder_ / "python" / "gta" / "__init__.py") << kPackage;
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }

    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    void *Load() {
        void *library = dlopen(TOLVANE_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(library, nullptr) << dlerror();
        return library;
    }

    static void Unload(void *library) {
        ASSERT_EQ(dlclose(library), 0);
        // Really gone: nothing pinned it, so its destructors ran.
        EXPECT_EQ(dlopen(TOLVANE_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }

    static void RunFrame(std::uint32_t frame) {
        tolvane::platform::SetFrameClock(frame, 0);
        tolvane::platform::RunScriptFrame();
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(LibraryEntry, AttachAndDetachWithoutFramesLogEveryLine) {
    void *library = Load();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(LogMessages(), std::vector<std::string>{"Attaching"});
    EXPECT_EQ(tolvane::platform::RegisteredScriptCount(), 1u);
    EXPECT_EQ(tolvane::platform::RegisteredKeyboardHandlerCount(), 1u);
    Unload(library);
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"Attaching", "Detaching", "Py3kFinalize called",
                                                       "Not initialised"}));
    EXPECT_EQ(tolvane::platform::RegisteredScriptCount(), 0u);
    EXPECT_EQ(tolvane::platform::RegisteredKeyboardHandlerCount(), 0u);
}

TEST_F(LibraryEntry, InterpreterShutdownAtDetachReachesTheLog) {
    void *library = Load();
    ASSERT_NE(library, nullptr);
    RunFrame(1);
    std::vector<std::string> started = LogMessages();
    ASSERT_EQ(Tail(started, 2), (std::vector<std::string>{"Releasing GIL", "Entering main loop"}));
    Unload(library);
    std::vector<std::string> expected = {"Detaching"};
    expected.insert(expected.end(), kStop.begin(), kStop.end());
    EXPECT_EQ(Tail(LogMessages(), expected.size()), expected);
}

// The interpreter library stays loaded after the plug-in goes, with the
// built-in module table of the first load; a second load must not start the
// interpreter with a module initialiser that was unmapped.
TEST_F(LibraryEntry, LoadedAgainStartsTheInterpreterAgain) {
    for (std::uint32_t load = 0; load < 2; ++load) {
        void *library = Load();
        ASSERT_NE(library, nullptr);
        RunFrame(1);
        RunFrame(2);
        std::vector<std::string> messages = LogMessages();
        EXPECT_EQ(messages.front(), "Attaching");
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "Returned from gta._init()"), 1) << load;
        Unload(library);
        EXPECT_EQ(Tail(LogMessages(), 1), std::vector<std::string>{"Finalised"});
    }
}

}  // namespace
