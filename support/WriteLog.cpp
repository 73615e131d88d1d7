#include "support/WriteLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "host/contract/WindowsApi.h"
#include "support/LocalTime.h"
#include "support/LogFile.h"

// On Linux the library entry runs from a constructor of the library itself,
// so the log must be opened before every other static object is built and
// closed after all of them are destroyed. The Windows loader calls the entry
// after every constructor and before every destructor, which gives the same
// order.
#if defined(__GNUC__)
#define TOLVANE_FIRST_STATIC __attribute__((init_priority(101)))
#else
#define TOLVANE_FIRST_STATIC
#endif

namespace {

// C stdio rather than a file stream: the same buffered, flushed text file
// without the stream and locale machinery, which static linking would carry
// into the Windows DLL. A file that cannot be opened leaves the log without
// a file: lines are dropped and nothing else changes.
class LogFile {
public:
    LogFile() : file_(OpenLogFile("tolvane.wrapper.log")) {}
    ~LogFile() {
        if (file_ != nullptr)
            std::fclose(file_);
    }
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    std::FILE *get() const { return file_; }

private:
    std::FILE *file_;
};

// All of the detach handling, the interpreter's shutdown included, reaches
// the file.
LogFile Log TOLVANE_FIRST_STATIC;
std::mutex LogLock;

}  // namespace

void WriteLog(const char *level, const char *message) {
    char stamp[80] = "";
    std::tm local{};
    if (ToLocalTime(std::time(nullptr), local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %X ", &local);
    unsigned long thread = GetCurrentThreadId();

    std::lock_guard<std::mutex> hold(LogLock);
    std::FILE *file = Log.get();
    if (file == nullptr)
        return;
    std::fprintf(file, "%s@%lu %s: %s\n", stamp, thread, level, message);
    std::fflush(file);
}
