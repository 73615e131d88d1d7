/*
 * Turns the counts of unmodelled calls into a sorted list, and that list into terminal lines and a
 * trace record. List resolves names through the catalogue; SummaryLine and TraceRecord work only
 * on the entries they are given, so both show the same names and order.
 */
#include "UnmodelledNatives.h"

#include <algorithm>
#include <cstdio>

#include "Catalogue.h"
#include "JsonWriter.h"

namespace tolvane::game {

std::vector<UnmodelledNatives::Entry> UnmodelledNatives::List() const {
    std::vector<Entry> entries;
    entries.reserve(calls_.size());
    for (const auto &[hash, calls] : calls_) {
        const NativeRow *row = FindNative(hash);
        // Room for "0x", 16 digits and the terminator, 19 characters in all. The entry copies the
        // text, so the buffer may end with the loop body.
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(hash));
        entries.push_back({hash, row != nullptr ? row->name : hex, calls});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        // The map has no fixed order. Comparing names on equal counts makes the report repeatable:
        // 12 calls come before 3, and two natives with 3 calls go by name.
        return a.calls != b.calls ? a.calls > b.calls : a.name < b.name;
    });
    return entries;
}

std::string UnmodelledNatives::SummaryLine(const Entry &entry) {
    return "not modelled: " + entry.name + ", " + std::to_string(entry.calls) + (entry.calls == 1 ? " call" : " calls");
}

std::string UnmodelledNatives::TraceRecord(std::uint32_t frame, const std::vector<Entry> &entries) {
    std::string out;
    JsonWriter record(out);
    record.Object([&](JsonWriter &o) {
        WriteGameRecordHead(o, frame);
        o.Key("not_modelled").Array([&](JsonWriter &items) {
            for (const Entry &entry : entries)
                items.Item().Object([&](JsonWriter &e) {
                    e.Key("name").Text(entry.name);
                    e.Key("hash").Hex(entry.hash);
                    e.Key("calls").Int(static_cast<std::int64_t>(entry.calls));
                });
        });
    });
    return out;
}

}  // namespace tolvane::game
