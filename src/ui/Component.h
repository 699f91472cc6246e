#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Object.h"

namespace ui {

class WinControl;

// Something with a name that can own other components. The owner frees what it owns, in the
// reverse order of creation; a component freed on its own leaves its owner's list.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Component* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* Components(int index) const { return components_.at(static_cast<size_t>(index)).get(); }
    Component* FindComponent(std::string_view name) const;

    // A new component owned by this one. For a control, `parent` becomes its parent once it is
    // fully constructed (so the backend sees the complete object).
    template <class T, class... A>
    T* Make(WinControl* parent, A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        PlaceMade(raw, parent);
        return raw;
    }
    template <class T>
    T* Make() {
        return Make<T>(static_cast<WinControl*>(nullptr));
    }

    // Takes ownership of a component made elsewhere.
    void Adopt(std::unique_ptr<Component> component);
    // Frees an owned component now (nothing happens for one this component does not own).
    void DestroyComponent(Component* component);

protected:
    // Frees every owned component, newest first. Forms call it before their own members go, so
    // that the controls can still reach their parents while they are taken down.
    void DestroyComponents();
    // Runs once a component made by Make has its owner and parent (forms run OnCreate here).
    virtual void AfterConstruction() {}

private:
    static void PlaceMade(Component* made, WinControl* parent);

    std::string name_;
    Component* owner_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool destroying_components_ = false;
};

}  // namespace ui
