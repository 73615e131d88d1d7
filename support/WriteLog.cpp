#include "support/WriteLog.h"

#include <ctime>
#include <fstream>
#include <mutex>

#include "host/contract/WindowsApi.h"
#include "support/LocalTime.h"

// On Linux the library entry runs from a constructor of the library itself,
// so the stream must be built before every other static object and
// destroyed after all of them. The Windows loader calls the entry after
// every constructor and before every destructor, which gives the same order.
#if defined(__GNUC__)
#define TOLVANE_FIRST_STATIC __attribute__((init_priority(101)))
#else
#define TOLVANE_FIRST_STATIC
#endif

namespace {

// All of the detach handling, the interpreter's shutdown included, reaches
// the file. A file that cannot be opened leaves the stream failed: lines are
// dropped and nothing else changes. Text mode: the platform's line ends.
std::ofstream LogStream TOLVANE_FIRST_STATIC("tolvane.wrapper.log", std::ios::out | std::ios::trunc);
std::mutex LogLock;

}  // namespace

void WriteLog(const char *level, const char *message) {
    char stamp[80] = "";
    std::tm local{};
    if (ToLocalTime(std::time(nullptr), local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %X ", &local);
    DWORD thread = GetCurrentThreadId();

    std::lock_guard<std::mutex> hold(LogLock);
    LogStream << stamp << '@' << thread << ' ' << level << ": " << message << '\n';
    LogStream.flush();
}
