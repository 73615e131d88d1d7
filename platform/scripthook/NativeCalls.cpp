// nativeInit, nativePush64 and nativeCall.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CallLog.h"
#include "ResultOverrides.h"
#include "ScriptHookV.h"
#include "tolvane/NativeGateway.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::platform {
namespace {

// One call is prepared at a time, as in the game: callers serialise their
// calls (the plug-in makes them under the interpreter lock).
struct NativeContext {
    std::uint64_t hash = 0;
    std::uint32_t count = 0;
    std::uint64_t args[kMaxArgumentSlots] = {};
    alignas(64) std::uint64_t result[kResultSlots] = {};
};
NativeContext context;
std::atomic<NativeHandler> handler{nullptr};

// Every call clears the whole storage. A memset (or a loop, which the
// compiler turns into one) of this size becomes `rep stos`, which costs more
// than the rest of the call; sixteen straight stores do not.
#if defined(__SSE2__)
template <std::size_t... I>
void StoreZeros(__m128i *out, std::index_sequence<I...>) {
    const __m128i zero = _mm_setzero_si128();
    (_mm_store_si128(out + I, zero), ...);
}
#endif

void ClearResult() {
#if defined(__SSE2__)
    constexpr std::size_t kVectors = kResultSlots * sizeof(std::uint64_t) / sizeof(__m128i);
    StoreZeros(reinterpret_cast<__m128i *>(context.result), std::make_index_sequence<kVectors>{});
#else
    std::memset(context.result, 0, sizeof context.result);
#endif
}

}  // namespace

void SetNativeHandler(NativeHandler next) { handler.store(next, std::memory_order_release); }

}  // namespace tolvane::platform

using namespace tolvane::platform;

void nativeInit(UINT64 hash) {
    context.hash = hash;
    context.count = 0;
}

void nativePush64(UINT64 value) {
    if (context.count < kMaxArgumentSlots) {
        context.args[context.count++] = value;
        return;
    }
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
        std::fprintf(stderr, "ScriptHookV: native 0x%016llX pushed more than %zu arguments; the rest are dropped\n",
                     static_cast<unsigned long long>(context.hash), kMaxArgumentSlots);
}

PUINT64 nativeCall() {
    ClearResult();
    const NativeCallView call{context.hash, context.args, context.count, CurrentThreadRole(), CurrentFrame()};
    const bool overridden = ApplyResultOverride(call.hash, context.result);
    if (NativeHandler answer = handler.load(std::memory_order_acquire))
        answer(call, context.result, overridden);
    RecordCall(call);
    return context.result;
}
