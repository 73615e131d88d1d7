// What the arguments of one call keep until the call is over: the copies of
// texts, and the proxies that pointer
// arguments were found in (a `this` made afresh on each access would
// otherwise die, and an owned record with it, before the native runs).
// Released after the result object exists, also on every error exit. Calls
// by hash (_tolvane.invoke) hold their arguments in it too.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstring>

#include "native/InvokeSlots.h"
#include "native/NativeTypes.h"

namespace natives {

class CallHold {
public:
    CallHold() = default;
    CallHold(const CallHold &) = delete;
    CallHold &operator=(const CallHold &) = delete;
    ~CallHold() {
        if (count_ != 0)
            Release();
    }

    // A NUL-terminated copy of the text that lives until the hold is
    // released: short texts share a buffer inside the hold, so the common
    // call allocates nothing; null when memory runs out.
    char *CopyText(const char *utf8, std::size_t length) {
        if (length >= kTextSpace - textUsed_) [[unlikely]]
            return CopyLongText(utf8, length);
        char *copy = text_ + textUsed_;
        textUsed_ += length + 1;
        std::memcpy(copy, utf8, length);
        copy[length] = '\0';
        return copy;
    }
    void KeepProxy(PyObject *proxy) { Keep(proxy, kProxy); }

private:
    // One per argument at most, of a catalogue row or of a call by hash.
    static constexpr int kCapacity = static_cast<int>(native::kMaxArgumentSlots);
    static_assert(native::kMaxParameters <= kCapacity);
    enum Kind : unsigned char { kText, kProxy };

    void Keep(void *what, Kind kind) {
        kept_[count_] = what;
        kinds_[count_] = kind;
        ++count_;
    }
    void Release();  // in argument order
    char *CopyLongText(const char *utf8, std::size_t length);

    static constexpr std::size_t kTextSpace = 256;

    int count_ = 0;
    std::size_t textUsed_ = 0;
    char text_[kTextSpace];
    void *kept_[kCapacity];
    Kind kinds_[kCapacity];
};

}  // namespace natives
