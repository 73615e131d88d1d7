#include "host/WriteLog.h"

#include <ctime>
#include <fstream>
#include <mutex>

#include "host/WindowsApi.h"

namespace {

// Constructed before every other static object of the library and destroyed
// after all of them, so that the library entry can log during attach and all
// of the detach handling, the interpreter's shutdown included, reaches the
// file. A file that cannot be opened leaves the stream failed: lines are
// dropped and nothing else changes.
std::ofstream LogStream __attribute__((init_priority(101)))("tolvane.wrapper.log",
                                                           std::ios::out | std::ios::trunc);
std::mutex LogLock;

}  // namespace

void WriteLog(const char *level, const char *message) {
    char stamp[80] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %X ", &local);
    DWORD thread = GetCurrentThreadId();

    std::lock_guard<std::mutex> hold(LogLock);
    LogStream << stamp << '@' << thread << ' ' << level << ": " << message << '\n';
    LogStream.flush();
}
