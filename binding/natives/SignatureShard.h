// Instantiates the signatures of one generated shard (NATIVE_SHARD_SIGNATURES
// names the file): each signature is listed in exactly one shard.
#include "binding/natives/CallNative.h"

namespace natives {
using namespace native::tag;

#define SIGNATURE(Result, ...) \
    template struct Signature<Result, std::index_sequence_for<__VA_ARGS__> __VA_OPT__(, ) __VA_ARGS__>;
#include NATIVE_SHARD_SIGNATURES
#undef SIGNATURE

}  // namespace natives
