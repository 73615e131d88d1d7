// The game's side for the Wine tests: loads a plug-in with LoadLibrary beside
// the ScriptHookV stand-in, turns frames, delivers keyboard events with the
// live key state set through SendInput, and ends by FreeLibrary or by ending
// the process with the plug-in still loaded. It writes what it saw on
// standard output, one line per fact.
//
//   game.exe PLUGIN [--frames N] [--key FRAME:down|up:KEY]... [--end unload|exit]
//            [--game-version V] [--stack BYTES]
//
// KEY is CTRL, SHIFT, ALT, DELETE, F12 or a virtual-key code such as 0x41.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tolvane/KeyboardDelivery.h"
#include "tolvane/NativeGateway.h"
#include "tolvane/ScriptScheduler.h"

using namespace tolvane::platform;

namespace {

struct ScheduledKey {
    unsigned frame;
    bool up;
    unsigned virtualKey;
};

struct Options {
    std::string plugin;
    unsigned frames = 3;
    std::vector<ScheduledKey> keys;
    bool exitWhileLoaded = false;
    int gameVersion = 0;
    std::size_t stack = 0;
};

[[noreturn]] void Usage(const char *why) {
    std::fprintf(stderr, "game.exe: %s\n", why);
    std::exit(2);
}

unsigned KeyCode(const std::string &name) {
    if (name == "CTRL") return VK_CONTROL;
    if (name == "SHIFT") return VK_SHIFT;
    if (name == "ALT") return VK_MENU;
    if (name == "DELETE") return VK_DELETE;
    if (name == "F12") return VK_F12;
    char *end = nullptr;
    unsigned long code = std::strtoul(name.c_str(), &end, 0);
    if (end == name.c_str() || *end != '\0' || code == 0 || code > 0xFE)
        Usage(("unknown key " + name).c_str());
    return static_cast<unsigned>(code);
}

ScheduledKey ParseKey(const std::string &text) {
    std::size_t first = text.find(':');
    std::size_t second = text.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        Usage("--key needs FRAME:down|up:KEY");
    std::string direction = text.substr(first + 1, second - first - 1);
    if (direction != "down" && direction != "up")
        Usage("--key direction is down or up");
    return {static_cast<unsigned>(std::strtoul(text.substr(0, first).c_str(), nullptr, 10)),
            direction == "up", KeyCode(text.substr(second + 1))};
}

Options Parse(int argc, char **argv) {
    Options options;
    if (argc < 2)
        Usage("no plug-in given");
    options.plugin = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string flag = argv[i];
        if (i + 1 >= argc)
            Usage(("no value for " + flag).c_str());
        std::string value = argv[++i];
        if (flag == "--frames")
            options.frames = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (flag == "--key")
            options.keys.push_back(ParseKey(value));
        else if (flag == "--end" && (value == "unload" || value == "exit"))
            options.exitWhileLoaded = value == "exit";
        else if (flag == "--game-version")
            options.gameVersion = std::atoi(value.c_str());
        else if (flag == "--stack")
            options.stack = std::strtoull(value.c_str(), nullptr, 0);
        else
            Usage(("unknown option " + flag).c_str());
    }
    return options;
}

bool keyDown[256] = {};

// The live state first, as the game's window would have it when the event
// reaches the handlers.
void PressOrRelease(const ScheduledKey &key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(key.virtualKey);
    input.ki.dwFlags = key.up ? KEYEVENTF_KEYUP : 0;
    if (SendInput(1, &input, sizeof input) != 1)
        std::printf("sendinput failed %lu\n", GetLastError());
    bool wasDown = keyDown[key.virtualKey];
    keyDown[key.virtualKey] = !key.up;
    KeyEvent event;
    event.virtualKey = key.virtualKey;
    event.isWithAlt = keyDown[VK_MENU];
    event.wasDownBefore = wasDown;
    event.isUpNow = key.up;
    std::printf("key %s 0x%02X async-ctrl %d\n", key.up ? "up" : "down", key.virtualKey,
                (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0);
    DeliverKeyEvent(event);
}

void Report(const char *when) {
    std::printf("%s scripts %zu handlers %zu\n", when, RegisteredScriptCount(),
                RegisteredKeyboardHandlerCount());
}

}  // namespace

int main(int argc, char **argv) {
    Options options = Parse(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetGameVersion(options.gameVersion);
    if (options.stack != 0)
        SetScriptStackSize(options.stack);

    HMODULE plugin = LoadLibraryA(options.plugin.c_str());
    if (plugin == nullptr) {
        std::printf("load failed %lu\n", GetLastError());
        return 1;
    }
    Report("loaded");
    for (unsigned frame = 1; frame <= options.frames; ++frame) {
        SetFrameClock(frame, frame * 33ull);
        for (const ScheduledKey &key : options.keys)
            if (key.frame == frame)
                PressOrRelease(key);
        std::uint64_t before = ScriptWaitCount();
        RunScriptFrame();
        std::printf("frame %u waits %llu\n", frame,
                    static_cast<unsigned long long>(ScriptWaitCount() - before));
    }
    if (options.exitWhileLoaded) {
        std::printf("exiting\n");
        ExitProcess(0);
    }
    if (!FreeLibrary(plugin)) {
        std::printf("unload failed %lu\n", GetLastError());
        return 1;
    }
    Report("unloaded");
    DropAllScripts();
    return 0;
}
