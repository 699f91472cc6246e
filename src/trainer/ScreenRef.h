#pragma once
#include <cstddef>

#include "ui/Form.h"

// What every study screen's reference has in common: the screen as a form, or null once it
// announced its destruction (ui::Weak). The main window closes screens through it without
// knowing their classes.
class ScreenSlot {
public:
    ui::Form* AsForm() const { return form_.Get(); }

protected:
    ScreenSlot() = default;
    ui::Weak<ui::Form> form_;
};

// The global reference of a study screen; reaching the screen's own members needs its class
// (its unit's header).
template <class T>
class ScreenRef : public ScreenSlot {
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

    friend bool operator==(const ScreenRef& r, std::nullptr_t) { return r.AsForm() == nullptr; }
    friend bool operator!=(const ScreenRef& r, std::nullptr_t) { return r.AsForm() != nullptr; }
};
