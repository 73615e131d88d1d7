/*
 * Formats native calls as JSON and appends them to a file, one object per line. Write builds its
 * line with FormatLine, which shows the arguments twice: as raw slots, and decoded by AppendValue
 * according to the native's row. WriteRecord adds lines composed elsewhere. Without an open file
 * the writing methods do nothing. There is no lock here; NativeAnswers makes its calls with its
 * own mutex held.
 */
#include "TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "JsonText.h"
#include "SlotDecoding.h"

namespace tolvane::game {
namespace {

void AppendValue(std::string &out, ParamType type, std::uint64_t slot) {
    switch (type) {
    case ParamType::Int:
    case ParamType::Ped:
    case ParamType::Vehicle:
    case ParamType::Entity:
    case ParamType::Player:
    case ParamType::Object:
        // Only the low half counts: slot 0x00000000FFFFFFFF prints as -1 here and as 4294967295 in
        // the unsigned case below.
        out += std::to_string(SlotInt(slot));
        return;
    case ParamType::Any:
    case ParamType::Hash:
        out += std::to_string(SlotUnsigned(slot));
        return;
    case ParamType::Bool:
        // The upper half is ignored, so slot 0x100000000 is false.
        out += SlotInt(slot) != 0 ? "true" : "false";
        return;
    case ParamType::Float:
        AppendJsonFloat(out, SlotFloat(slot));
        return;
    case ParamType::CharPtr:
        // Read now: the text belongs to the caller and is gone after the call.
        if (const char *text = SlotPointer<const char>(slot))
            AppendJsonString(out, text);
        else
            out += "null";
        return;
    // The remaining types print as the slot itself in hex; nothing is read through it.
    default:
        if (slot == 0)
            out += "null";
        else
            AppendJsonHex(out, slot);
        return;
    }
}

}  // namespace

TraceWriter::~TraceWriter() { Close(); }

std::string TraceWriter::Open(const std::string &path) {
    // Closing first keeps a second Open from leaking the earlier file. Mode "w" then empties a
    // file that already exists.
    Close();
    file_ = std::fopen(path.c_str(), "w");
    if (file_ == nullptr)
        return std::strerror(errno);
    return {};
}

std::string TraceWriter::FormatLine(const platform::NativeCallView &call, const NativeRow *row,
                                    const std::uint64_t *result) {
    std::string out;
    out.reserve(256);
    out += "{\"frame\": ";
    out += std::to_string(call.frame);
    out += ", \"thread\": \"";
    out += platform::ThreadRoleName(call.thread);
    out += "\", \"hash\": ";
    AppendJsonHex(out, call.hash);
    out += ", \"name\": ";
    if (row != nullptr)
        AppendJsonString(out, row->name);
    else
        out += "null";
    out += ", \"args\": [";
    for (std::uint32_t i = 0; i < call.argCount; ++i) {
        if (i > 0)
            out += ", ";
        // Hex keeps the full 64 bits, including an upper half that the decoded values leave out.
        AppendJsonHex(out, call.args[i]);
    }
    out += "], \"values\": ";
    // Without a row the types are unknown, so values is null while args still lists the slots.
    if (row == nullptr) {
        out += "null";
    } else {
        out += '[';
        for (std::uint32_t i = 0; i < call.argCount; ++i) {
            if (i > 0)
                out += ", ";
            // Slots beyond the row's parameters show as plain numbers.
            if (i < row->paramCount)
                AppendValue(out, row->params[i], call.args[i]);
            else
                out += std::to_string(call.args[i]);
        }
        out += ']';
    }
    out += ", \"result\": [";
    // Reads three slots whatever the native returns, so result must point to at least three.
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            out += ", ";
        AppendJsonHex(out, result[i]);
    }
    out += "]}";
    return out;
}

void TraceWriter::Write(const platform::NativeCallView &call, const NativeRow *row, const std::uint64_t *result) {
    if (file_ == nullptr)
        return;
    line_ = FormatLine(call, row, result);
    line_ += '\n';
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

void TraceWriter::WriteRecord(std::string_view record) {
    if (file_ == nullptr)
        return;
    // The record must not contain a line break, or the file would no longer hold one object per
    // line.
    std::fwrite(record.data(), 1, record.size(), file_);
    std::fputc('\n', file_);
}

void TraceWriter::Flush() {
    if (file_ != nullptr)
        std::fflush(file_);
}

void TraceWriter::Close() {
    // Clearing the pointer afterwards makes a repeated Close, and the one in the destructor,
    // harmless.
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
}

}  // namespace tolvane::game
