// Writes every native call as one JSON line: frame, thread, hash, name, the
// pushed slots, the arguments decoded by the catalogue's types, and the first
// three result slots.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::game {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter &) = delete;
    TraceWriter &operator=(const TraceWriter &) = delete;

    // Empty on success, else why the file cannot be written.
    std::string Open(const std::string &path);
    bool IsOpen() const { return file_ != nullptr; }

    // row is null for a hash outside the catalogue.
    void Write(const platform::NativeCallView &call, const NativeRow *row, const std::uint64_t *result);
    // A record of the game's own (thread "game"): one JSON object, no line end.
    void WriteRecord(std::string_view record);
    void Flush();
    void Close();

    // The JSON line without its line end.
    static std::string FormatLine(const platform::NativeCallView &call, const NativeRow *row,
                                  const std::uint64_t *result);

private:
    std::FILE *file_ = nullptr;
    std::string line_;
};

}  // namespace tolvane::game
