#pragma once
#include <cstddef>

#include "ui/Form.h"

// The global reference of a study screen: the screen object, or null while none exists.
// It keeps the screen as a form, so that the main window can close every screen without
// knowing its class; reaching the screen's own members needs the class (its unit's header).
template <class T>
class ScreenRef {
public:
    ScreenRef() = default;
    ScreenRef(const ScreenRef&) = delete;
    ScreenRef& operator=(const ScreenRef&) = delete;

    ScreenRef& operator=(T* screen) {
        form_ = screen;
        return *this;
    }
    ScreenRef& operator=(std::nullptr_t) {
        form_ = nullptr;
        return *this;
    }

    T* Get() const { return static_cast<T*>(form_); }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
    ui::Form* AsForm() const { return form_; }

    friend bool operator==(const ScreenRef& r, std::nullptr_t) { return r.form_ == nullptr; }
    friend bool operator!=(const ScreenRef& r, std::nullptr_t) { return r.form_ != nullptr; }

private:
    ui::Form* form_ = nullptr;
};
