#pragma once
#include <cstddef>

#include "ui/Form.h"

// The global reference of a study screen: the screen object, or null once it announced its
// destruction (ui::Weak). It keeps the screen as a form, so that the main window can close every screen without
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

    T* Get() const { return static_cast<T*>(form_.Get()); }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }
    ui::Form* AsForm() const { return form_.Get(); }

    friend bool operator==(const ScreenRef& r, std::nullptr_t) { return r.AsForm() == nullptr; }
    friend bool operator!=(const ScreenRef& r, std::nullptr_t) { return r.AsForm() != nullptr; }

private:
    ui::Weak<ui::Form> form_;
};
