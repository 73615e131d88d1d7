#include "UnmodelledNatives.h"

#include <algorithm>
#include <cstdio>

#include "Catalogue.h"
#include "JsonText.h"

namespace tolvane::game {

std::vector<UnmodelledNatives::Entry> UnmodelledNatives::List() const {
    std::vector<Entry> entries;
    entries.reserve(calls_.size());
    for (const auto &[hash, calls] : calls_) {
        const NativeRow *row = FindNative(hash);
        char hex[24];
        std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(hash));
        entries.push_back({hash, row != nullptr ? row->name : hex, calls});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.calls != b.calls ? a.calls > b.calls : a.name < b.name;
    });
    return entries;
}

std::string UnmodelledNatives::SummaryLine(const Entry &entry) {
    return "not modelled: " + entry.name + ", " + std::to_string(entry.calls) + (entry.calls == 1 ? " call" : " calls");
}

std::string UnmodelledNatives::TraceRecord(std::uint32_t frame, const std::vector<Entry> &entries) {
    std::string out = "{\"frame\": " + std::to_string(frame) + ", \"thread\": \"game\", \"not_modelled\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += "{\"name\": ";
        AppendJsonString(out, entries[i].name);
        out += ", \"hash\": ";
        AppendJsonHex(out, entries[i].hash);
        out += ", \"calls\": " + std::to_string(entries[i].calls) + "}";
    }
    out += "]}";
    return out;
}

}  // namespace tolvane::game
