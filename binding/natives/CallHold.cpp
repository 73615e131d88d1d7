#include "binding/natives/CallHold.h"

#include "binding/runtime/Conversions.h"

namespace natives {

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
