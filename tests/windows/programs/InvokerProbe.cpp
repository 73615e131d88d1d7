// The native invoker as the Windows DLL compiles it, called through the
// ScriptHookV stand-in's nine decorated exports: what each argument puts in
// its slot and what each result reads back. One line per case on standard
// output, "ok NAME" or "FAIL NAME: why"; the exit code counts the failures.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "native/InvokeNative.h"
#include "native/Vector3.h"
#include "tolvane/SimControl.h"

namespace {

// Cases share this one hash and check either the slots recorded for a call or the value it
// returned. WithResult plants result bytes before it calls, LastSlots reads the newest record
// afterwards, and Check prints the verdict and counts failures.
constexpr std::uint64_t kHash = 0xE8D65CA700C9A693ull;
int failures = 0;

// The 64 entries are only room for the copy; the count that tvsim_call_slots returns trims them.
// With no call recorded the list comes back empty, since count - 1 would wrap round.
std::vector<std::uint64_t> LastSlots() {
    std::vector<std::uint64_t> slots(64);
    std::size_t count = tvsim_call_count();
    slots.resize(count == 0 ? 0 : tvsim_call_slots(count - 1, slots.data(), slots.size()));
    return slots;
}

void Check(const char *name, bool passed, const std::string &why = {}) {
    if (passed) {
        std::printf("ok %s\n", name);
    } else {
        ++failures;
        std::printf("FAIL %s: %s\n", name, why.c_str());
    }
}

std::string Hex(const std::vector<std::uint64_t> &slots) {
    std::string text;
    // Sixteen digits, a space and the terminator need 18 bytes.
    char one[24];
    for (std::uint64_t slot : slots) {
        std::snprintf(one, sizeof one, "%016llx ", static_cast<unsigned long long>(slot));
        text += one;
    }
    return text;
}

template <class R>
R WithResult(const void *bytes, std::size_t size) {
    tvsim_set_result(kHash, bytes, size);
    return native::InvokeNative<R>(kHash);
}

}  // namespace

int main() {
    // Unbuffered, so lines already printed survive a crash in a later case.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    tvsim_clear_calls();

    float half = 0.5f;
    int marker = 0;
    native::InvokeNative<void>(kHash, std::int32_t{-1}, std::uint32_t{0xDEADBEEF}, half, &marker);
    std::vector<std::uint64_t> slots = LastSlots();
    // A sign-extended -1 would fill the upper half with ones and fail here; 0.5f has the bits
    // 0x3F000000.
    std::vector<std::uint64_t> expected = {0x00000000FFFFFFFFull, 0x00000000DEADBEEFull,
                                           0x000000003F000000ull,
                                           reinterpret_cast<std::uintptr_t>(&marker)};
    Check("slots_low_bytes_zero_extended_in_order", slots == expected,
          "got " + Hex(slots) + "want " + Hex(expected));
    Check("hash_names_the_call", tvsim_call_hash(tvsim_call_count() - 1) == kHash);

    const std::int32_t minusTwo = -2;
    Check("int_result_reads_low_bytes", WithResult<std::int32_t>(&minusTwo, 4) == -2);

    // 3.25 is exact in binary, so comparing with == is sound.
    const float pi = 3.25f;
    Check("float_result_reads_low_bytes", WithResult<float>(&pi, 4) == 3.25f);

    // Bits above the low 32 are set, so a four-byte read would give 0x56789ABC and fail.
    const std::uint64_t address = 0x0000123456789ABCull;
    Check("pointer_result_reads_whole_slot",
          reinterpret_cast<std::uintptr_t>(WithResult<const char *>(&address, 8)) == address);

    // Non-zero pads let memcmp cover all 24 bytes, three slots of eight.
    const native::Vector3 where{1.5f, 0xAAAAAAAAu, -2.0f, 0xBBBBBBBBu, 8.0f, 0xCCCCCCCCu};
    native::Vector3 got = WithResult<native::Vector3>(&where, sizeof where);
    Check("vector3_result_takes_three_slots_with_pads",
          std::memcmp(&got, &where, sizeof where) == 0);

    tvsim_clear_result(kHash);
    Check("result_storage_is_zeroed", native::InvokeNative<std::int32_t>(kHash) == 0);
    std::printf("%d failed\n", failures);
    return failures;
}
