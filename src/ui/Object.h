#pragma once
#include <functional>
#include <utility>

#include "ui/Weak.h"

namespace ui {

// The root of everything that can be the sender of an event; a ui::Weak can point at it.
class Object : public Weakable {
public:
    Object() = default;
    virtual ~Object() = default;
};

// A handler field bound to a method: Button1->OnClick = ui::Bind(this, &TForm1::Button1Click);
template <class C, class R, class... A>
std::function<R(A...)> Bind(C* object, R (C::*method)(A...)) {
    return [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
}

}  // namespace ui
