// One owner per Python reference. Shared by the interpreter host and the
// binding runtime.
#pragma once

#include <Python.h>

#include <utility>

class PyRef {
public:
    PyRef() = default;
    static PyRef Steal(PyObject *o) { return PyRef(o); }                  // a new reference
    static PyRef Borrow(PyObject *o) { Py_XINCREF(o); return PyRef(o); }  // a borrowed one
    PyRef(PyRef &&o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    PyRef &operator=(PyRef &&o) noexcept {
        // Release the old object last: its finalizer may run Python code.
        Py_XDECREF(std::exchange(ptr_, std::exchange(o.ptr_, nullptr)));
        return *this;
    }
    PyRef(const PyRef &) = delete;
    PyRef &operator=(const PyRef &) = delete;
    ~PyRef() { Py_XDECREF(ptr_); }

    PyObject *Get() const { return ptr_; }
    PyObject *Release() { return std::exchange(ptr_, nullptr); }
    void Reset() { Py_XDECREF(std::exchange(ptr_, nullptr)); }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    explicit PyRef(PyObject *o) : ptr_(o) {}
    PyObject *ptr_ = nullptr;
};
