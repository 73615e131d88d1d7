/*
 * Covers the slower side of a call's hold: heap copies for long texts, and giving back what was
 * kept.
 */
#include "binding/natives/CallHold.h"

#include "binding/runtime/Conversions.h"

#include <cstring>
#include <new>

namespace natives {

char *CallHold::CopyLongText(const char *utf8, std::size_t length) {
    // With 250 of 256 bytes used, a text of 6 comes here: its NUL needs a seventh.
    char *copy = new (std::nothrow) char[length + 1];
    if (copy == nullptr)
        return nullptr;
    Keep(copy, kText);
    std::memcpy(copy, utf8, length);
    copy[length] = '\0';
    return copy;
}

void CallHold::Release() {
    for (int i = 0; i < count_; ++i) {
        if (kinds_[i] == kText)
            ReleaseCharBuffer(static_cast<char *>(kept_[i]));
        else
            Py_DECREF(static_cast<PyObject *>(kept_[i]));
    }
    count_ = 0;
}

}  // namespace natives
