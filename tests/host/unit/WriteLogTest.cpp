// The wrapper log's line format and locking. The test process's working
// directory is its own, so the log that its static stream opened is this
// test's alone.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "LogFile.h"
#include "host/contract/WindowsApi.h"
#include "support/WriteLog.h"

namespace {

// Writes through WriteLog and reads the file back, using this pattern to split a line into its
// prefix, with the thread id in group 1 and the level in group 2, and its message. The tests share
// one log, so they look at its last lines or pick out their own by their text.
const std::regex kPrefix(R"(^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} @(\d+) (Debug|Error|Exception): )");

std::string Prefix(const std::string &line) {
    std::smatch match;
    return std::regex_search(line, match, kPrefix) ? match.str(0) : std::string();
}

TEST(WriteLog, WritesTimeThreadLevelAndMessageAndFlushes) {
    WriteLog("Debug", "format check");
    // The log's own stream is still open here, so the line is found only if WriteLog flushed it.
    std::vector<std::string> lines = ReadLogLines();
    ASSERT_FALSE(lines.empty());
    const std::string &line = lines.back();
    std::smatch match;
    ASSERT_TRUE(std::regex_search(line, match, kPrefix)) << line;
    EXPECT_EQ(match.str(1), std::to_string(GetCurrentThreadId()));
    EXPECT_EQ(match.str(2), "Debug");
    EXPECT_EQ(line.substr(match.length(0)), "format check");
}

TEST(WriteLog, EmptyMessageEndsInColonBlank) {
    WriteLog("Error", "");
    std::string text = ReadLogText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::string last = ReadLogLines().back();
    EXPECT_EQ(Prefix(last), last);
    EXPECT_TRUE(last.ends_with(" Error: ")) << last;
}

TEST(WriteLog, MultiLineMessageIsWrittenUnchanged) {
    WriteLog("Exception", "Traceback (most recent call last):\n  File \"x\"\nValueError: v\n");
    WriteLog("Debug", "after");
    std::vector<std::string> lines = ReadLogLines();
    ASSERT_GE(lines.size(), 5u);
    // The message's own last newline comes before the log's and leaves an empty line, so three
    // lines of text, the empty one and "after" make five.
    std::vector<std::string> tail(lines.end() - 5, lines.end());
    EXPECT_EQ(tail[0].substr(Prefix(tail[0]).size()), "Traceback (most recent call last):");
    EXPECT_EQ(tail[1], "  File \"x\"");
    EXPECT_EQ(tail[2], "ValueError: v");
    EXPECT_EQ(tail[3], "");
    EXPECT_FALSE(Prefix(tail[4]).empty());
    EXPECT_EQ(tail[4].substr(Prefix(tail[4]).size()), "after");
}

TEST(WriteLog, LinesOfManyThreadsNeverInterleave) {
    constexpr int kThreads = 8;
    constexpr int kLines = 2000;
    std::vector<std::thread> threads;
    // Sized before the threads start, so that each can write its own element without a lock.
    std::vector<DWORD> ids(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ids] {
            ids[t] = GetCurrentThreadId();
            for (int n = 0; n < kLines; ++n) {
                // The tail varies from 0 to 49 x's, so n = 123 adds 23 and a mixed line shows as a
                // wrong length.
                std::string message = "storm " + std::to_string(t) + " " + std::to_string(n) +
                                      std::string(static_cast<std::size_t>(n % 50), 'x');
                WriteLog("Debug", message.c_str());
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    std::map<std::string, int> next;    // thread id -> next line number
    const std::regex storm(R"(^storm (\d) (\d+)(x*)$)");
    int seen = 0;
    for (const std::string &line : ReadLogLines()) {
        std::smatch prefix;
        if (!std::regex_search(line, prefix, kPrefix))
            continue;
        std::string message = line.substr(prefix.length(0));
        std::smatch parts;
        if (message.rfind("storm ", 0) != 0)
            continue;
        ASSERT_TRUE(std::regex_match(message, parts, storm)) << line;
        int t = std::stoi(parts.str(1));
        int n = std::stoi(parts.str(2));
        EXPECT_EQ(prefix.str(1), std::to_string(ids[t])) << line;
        EXPECT_EQ(parts.length(3), n % 50) << line;
        // A new key starts at 0, so the lines of a thread must come as 0, 1, 2 and so on; a lost,
        // repeated or reordered one fails.
        EXPECT_EQ(n, next[parts.str(1)]++) << line;
        ++seen;
    }
    // Lines too damaged to be recognised are skipped above, and this total of 8 * 2000 = 16000
    // shows them missing.
    EXPECT_EQ(seen, kThreads * kLines);
}

}  // namespace
