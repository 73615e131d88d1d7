// What the arguments of one call keep until the call is over: the UTF-8
// copies that AsCharPtr made for texts, and the proxies that pointer
// arguments were found in (a `this` made afresh on each access would
// otherwise die, and an owned record with it, before the native runs).
// Released after the result object exists, also on every error exit.
#pragma once

#include <Python.h>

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

    void KeepText(char *copy) { Keep(copy, kText); }
    void KeepProxy(PyObject *proxy) { Keep(proxy, kProxy); }

private:
    static constexpr int kCapacity = 24;  // one per argument at most
    enum Kind : unsigned char { kText, kProxy };

    void Keep(void *what, Kind kind) {
        kept_[count_] = what;
        kinds_[count_] = kind;
        ++count_;
    }
    void Release();  // in argument order

    int count_ = 0;
    void *kept_[kCapacity];
    Kind kinds_[kCapacity];
};

}  // namespace natives
