// Writes the members of a JSON object, or the items of an array, into a
// string: the game's records for the trace and for gamesim.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "JsonText.h"

namespace tolvane::game {

class JsonWriter {
public:
    explicit JsonWriter(std::string &out) : out_(out) {}

    // Starts the next member of an object; its value follows.
    JsonWriter &Key(const char *name) {
        Next();
        AppendJsonString(out_, name);
        out_ += ": ";
        return *this;
    }
    // Starts the next item of an array.
    JsonWriter &Item() {
        Next();
        return *this;
    }

    void Int(std::int64_t value) { out_ += std::to_string(value); }
    void Bool(bool value) { out_ += value ? "true" : "false"; }
    void Float(float value) { AppendJsonFloat(out_, value); }
    void Text(std::string_view text) { AppendJsonString(out_, text); }
    void Hex(std::uint64_t value) { AppendJsonHex(out_, value); }
    void Null() { out_ += "null"; }
    void Floats(std::initializer_list<float> values) {
        out_ += '[';
        const char *separator = "";
        for (float value : values) {
            out_ += separator;
            Float(value);
            separator = ", ";
        }
        out_ += ']';
    }

    // Each writes its members or items with a writer of its own.
    template <typename Members>
    void Object(Members members) {
        out_ += '{';
        JsonWriter inner(out_);
        members(inner);
        out_ += '}';
    }
    template <typename Items>
    void Array(Items items) {
        out_ += '[';
        JsonWriter inner(out_);
        items(inner);
        out_ += ']';
    }

private:
    void Next() {
        if (!first_)
            out_ += ", ";
        first_ = false;
    }

    std::string &out_;
    bool first_ = true;
};

// The first members of a record of the game's own in the trace: its frame,
// the thread "game", and no native's name, so that a reader that picks the
// calls by thread or by name passes over it.
inline void WriteGameRecordHead(JsonWriter &record, std::uint32_t frame) {
    record.Key("frame").Int(frame);
    record.Key("thread").Text("game");
    record.Key("name").Null();
}

}  // namespace tolvane::game
