#pragma once
#include <cstddef>
#include <memory>

namespace ui {

// What a Weak can point at: it announces its destruction, and every Weak to it clears itself.
// Read on the user-interface thread only (posted work from a worker included).
class Weakable {
public:
    Weakable() = default;
    Weakable(const Weakable&) = delete;
    Weakable& operator=(const Weakable&) = delete;
    ~Weakable() { AnnounceDestruction(); }

protected:
    // Called first by a destructor whose work may reach back to the object (events, messages),
    // so that no one finds it half destroyed; the base announces anyway.
    void AnnounceDestruction() { *alive_ = false; }

private:
    template <class T>
    friend class Weak;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A pointer that is null from the moment its object announces its destruction.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object) {
        if (object != nullptr) alive_ = static_cast<const Weakable*>(object)->alive_;
    }

    T* Get() const { return alive_ != nullptr && *alive_ ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace ui
