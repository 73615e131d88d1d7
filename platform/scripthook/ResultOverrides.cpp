#include "ResultOverrides.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "tolvane/NativeGateway.h"

namespace tolvane::platform {
namespace {

struct Override {
    std::array<unsigned char, kMaxOverrideBytes> bytes{};
    std::size_t length = 0;
};
using Table = std::unordered_map<std::uint64_t, Override>;

// Readers (every native call) see an immutable table through one pointer and
// take no lock; a change publishes a new table. Earlier tables are never
// freed, as a call on another thread (or one made during exit) may still be
// reading one; tests set a handful.
std::atomic<const Table *> published{nullptr};
std::mutex writersMutex;
auto *const allTables = new std::vector<const Table *>;  // keeps them reachable

void PublishLocked(Table next) {
    if (next.empty()) {
        published.store(nullptr, std::memory_order_release);
        return;
    }
    allTables->push_back(new Table(std::move(next)));
    published.store(allTables->back(), std::memory_order_release);
}

Table CurrentCopy() {
    const Table *current = published.load(std::memory_order_acquire);
    return current ? *current : Table{};
}

}  // namespace

bool SetResultOverride(std::uint64_t hash, const void *data, std::size_t length) {
    if (length > kMaxOverrideBytes || (length > 0 && data == nullptr))
        return false;
    std::lock_guard lock(writersMutex);
    Table next = CurrentCopy();
    Override &entry = next[hash];
    entry = Override{};
    if (length > 0)
        std::memcpy(entry.bytes.data(), data, length);
    entry.length = length;
    PublishLocked(std::move(next));
    return true;
}

void ClearResultOverride(std::uint64_t hash) {
    std::lock_guard lock(writersMutex);
    Table next = CurrentCopy();
    if (next.erase(hash) != 0)
        PublishLocked(std::move(next));
}

void ClearAllResultOverrides() {
    std::lock_guard lock(writersMutex);
    PublishLocked(Table{});
}

bool ApplyResultOverride(std::uint64_t hash, std::uint64_t *result) {
    const Table *table = published.load(std::memory_order_acquire);
    if (table == nullptr)
        return false;
    auto found = table->find(hash);
    if (found == table->end())
        return false;
    std::memcpy(result, found->second.bytes.data(), found->second.length);
    return true;
}

}  // namespace tolvane::platform
