/*
 * Keeps the ownership tree of components: each owner holds its components in unique_ptrs. Every
 * path that takes one out either clears its owner_ before deleting it or releases the owning
 * pointer, so nothing is deleted twice or searched for in a list it has already left.
 */
#include "ui/Component.h"

#include <algorithm>

namespace ui {

Component::~Component() {
    DestroyComponents();
    if (owner_ != nullptr) {
        // Freed on its own (not through the owner): leave the owner's list without being deleted twice.
        auto& list = owner_->components_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            // Released because this object is already being destroyed; erasing the pointer without
            // it would delete it a second time.
            it->release();
            list.erase(it);
        }
    }
}

Component* Component::FindComponent(std::string_view name) const {
    for (const auto& c : components_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

void Component::Adopt(std::unique_ptr<Component> component) {
    if (!component) return;
    // A component moving between owners leaves the old list without being freed; one this
    // component already owns is moved to the newest end.
    if (component->owner_ != nullptr) {
        Component* raw = component.release();
        auto& old = raw->owner_->components_;
        auto it = std::find_if(old.begin(), old.end(), [raw](const auto& p) { return p.get() == raw; });
        if (it != old.end()) {
            it->release();
            old.erase(it);
        }
        component.reset(raw);
    }
    component->owner_ = this;
    components_.push_back(std::move(component));
}

void Component::DestroyComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it == components_.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    components_.erase(it);
    // Cleared first so the destructor does not search the list it has already left.
    doomed->owner_ = nullptr;
    doomed.reset();
}

void Component::DestroyComponents() {
    // A second call made while the loop runs returns at once.
    if (destroying_components_) return;
    destroying_components_ = true;
    while (!components_.empty()) {
        std::unique_ptr<Component> doomed = std::move(components_.back());
        components_.pop_back();
        doomed->owner_ = nullptr;
        doomed.reset();
    }
    destroying_components_ = false;
}

}  // namespace ui
