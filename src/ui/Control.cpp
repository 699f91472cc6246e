/*
 * Holds a control's state and keeps its backend peer informed. Each setter stores the value,
 * reports the changed Prop to the peer if there is one, and repaints or makes an aligned control's
 * parent lay out again. Colour, font and hint can follow the parent, and the value showing is kept
 * when that is switched off. Input methods ignore hidden controls and run handlers through
 * FireImpl.
 */
#include "ui/Control.h"

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Form.h"
#include "ui/WinControl.h"

namespace ui {

Control::Control() {
    // A change the program makes to the font turns ParentFont off; one copied from the parent,
    // with font_from_parent_ set, keeps it on.
    font_.SetOnChange([this] {
        if (!font_from_parent_) parent_font_ = false;
        Changed(Prop::Font);
        FontChanged();
        AdjustSize();
        Invalidate();
    });
}

Control::~Control() {
    AnnounceDestruction();
    if (Application* app = Application::Current()) app->ControlGone(this, {});
    peer_.reset();
    if (parent_ != nullptr) parent_->RemoveChild(this, {});
}

// Make has already adopted the component, so if this throws its owner still frees it;
// AfterConstruction runs only once the parent is set.
void Component::PlaceMade(Component* made, WinControl* parent) {
    if (parent != nullptr) {
        auto* control = dynamic_cast<Control*>(made);
        if (control == nullptr) throw UsageError("only a control can have a parent");
        control->SetParent(parent);
    }
    made->AfterConstruction();
}

void Control::FireImpl(const std::function<void()>& call) {
    if (Application* app = Application::Current())
        app->Dispatch(call);
    else
        call();
}

void Control::SetParent(WinControl* parent) {
    if (parent == parent_) return;
    // Walks up from the new parent to find a cycle: with B inside A, A.SetParent(B) meets A above
    // B and throws.
    for (Control* p = parent; p != nullptr; p = p->parent_)
        if (p == this) throw UsageError("a control cannot be placed inside itself");
    // Old peers go before the move; new ones are made only when the new parent already has a peer.
    DestroyPeers();
    if (parent_ != nullptr) {
        if (Application* app = Application::Current()) app->ControlHidden(this, {});
        parent_->RemoveChild(this, {});
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->InsertChild(this, {});
        if (parent_color_) EffectiveColorChanged();
        if (parent_font_) SetFontFromParent(parent_->Font());
        if (parent_->GetPeer() != nullptr) CreatePeers();
    }
    Changed(Prop::Parent);
}

Form* Control::ParentForm() const {
    // Starts at the parent, so a form is never its own ParentForm, whereas TopForm returns a
    // parentless form itself.
    for (WinControl* p = parent_; p != nullptr; p = p->parent_)
        if (auto* f = dynamic_cast<Form*>(p)) return f;
    return nullptr;
}

Form* Control::TopForm() const {
    const Control* c = this;
    while (c->parent_ != nullptr) c = c->parent_;
    return dynamic_cast<Form*>(const_cast<Control*>(c));
}

void Control::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    SetBoundsQuiet(left, top, width, height);
    if (parent_ != nullptr && align_ != AlignMode::None) parent_->ChildLayoutChanged({});
}

void Control::SetBoundsQuiet(int left, int top, int width, int height) {
    // Sizes are clamped before the comparison, so SetBounds(0, 0, -5, -5) on an empty control at
    // the origin changes nothing.
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(Prop::Bounds);
    BoundsChanged(resized);
    Invalidate();
    // A move alone does not fire OnResize.
    if (resized) Fire(OnResize, this);
}

void Control::BoundsChanged(bool /*resized*/) {}

void Control::SetAlign(AlignMode align) {
    if (align == align_) return;
    align_ = align;
    // Joins the end of its side's stack (the parent lays out by position along the side):
    // aligned controls stack in the order the program aligns them.
    constexpr int kFar = 1 << 20;
    // A control aligned to Top gets top 1048576 and so follows every control already aligned
    // there; Bottom and Right take -1048576.
    switch (align) {
        case AlignMode::Top: top_ = kFar; break;
        case AlignMode::Bottom: top_ = -kFar; break;
        case AlignMode::Left: left_ = kFar; break;
        case AlignMode::Right: left_ = -kFar; break;
        default: break;
    }
    Changed(Prop::Bounds);
    if (parent_ != nullptr) parent_->ChildLayoutChanged({});
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed(Prop::Visible);
    if (!visible)
        if (Application* app = Application::Current()) app->ControlHidden(this, {});
    VisibleChanged();
    // The parent repaints, and lays out again only for an aligned control.
    if (parent_ != nullptr) {
        if (align_ != AlignMode::None) parent_->ChildLayoutChanged({});
        parent_->Invalidate();
    }
}

bool Control::Showing() const {
    // Showing needs visibility up the whole chain and a form at the root.
    if (!visible_) return false;
    if (parent_ != nullptr) return parent_->Showing();
    return dynamic_cast<const Form*>(this) != nullptr;
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(Prop::Enabled);
    if (!enabled)
        if (Application* app = Application::Current()) app->ControlHidden(this, {});
    EnabledChanged();
    Invalidate();
}

bool Control::EnabledInChain() const {
    for (const Control* c = this; c != nullptr; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void Control::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed(Prop::Text);
    TextChanged();
    AdjustSize();
    Invalidate();
}

ui::Color Control::Color() const {
    if (parent_color_ && parent_ != nullptr) return parent_->Color();
    return color_;
}

void Control::SetColor(ui::Color color) {
    // While the colour is inherited, even the same colour is stored and ends the inheritance.
    if (color == color_ && !parent_color_) return;
    color_ = color;
    parent_color_ = false;
    EffectiveColorChanged();
}

void Control::SetParentColor(bool on) {
    if (on == parent_color_) return;
    if (!on) color_ = Color();  // keeps showing what it showed
    parent_color_ = on;
    EffectiveColorChanged();
}

void Control::EffectiveColorChanged() {
    Changed(Prop::Color);
    Invalidate();
}

void Control::SetParentFont(bool on) {
    if (on == parent_font_) return;
    parent_font_ = on;
    if (on && parent_ != nullptr) SetFontFromParent(parent_->Font());
}

void Control::ParentFontChanged() {
    if (parent_font_ && parent_ != nullptr) SetFontFromParent(parent_->Font());
}

void Control::SetFontFromParent(const ui::Font& font) {
    font_from_parent_ = true;
    font_ = font;
    font_from_parent_ = false;
}

void Control::SetHint(std::string hint) {
    if (hint == hint_) return;
    hint_ = std::move(hint);
    Changed(Prop::Hint);
}

bool Control::ShowHint() const {
    if (parent_show_hint_ && parent_ != nullptr) return parent_->ShowHint();
    return show_hint_;
}

void Control::SetShowHint(bool on) {
    // Always notifies, even when nothing changed.
    show_hint_ = on;
    parent_show_hint_ = false;
    Changed(Prop::Hint);
}

void Control::SetParentShowHint(bool on) {
    // Turning inheritance off keeps the value that was showing.
    if (!on) show_hint_ = ShowHint();
    parent_show_hint_ = on;
    Changed(Prop::Hint);
}

void Control::SetCursor(ui::Cursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    Changed(Prop::Cursor);
}

void Control::BringToFront() {
    if (parent_ != nullptr) {
        parent_->MoveChild(this, true, {});
    } else if (auto* form = dynamic_cast<Form*>(this)) {
        // A parentless form is raised through the application.
        if (Application* app = Application::Current()) app->BringFormToFront(form, {});
    }
}

void Control::SendToBack() {
    if (parent_ != nullptr) parent_->MoveChild(this, false, {});
}

void Control::Invalidate() {
    if (peer_) peer_->Invalidate();
}

void Control::Changed(Prop what) {
    if (peer_) peer_->Changed(what);
}

void Control::Click() {
    // Hidden or disabled controls ignore clicks; MouseEnter and MouseLeave check only visibility,
    // so a disabled control still gets them.
    if (!visible_ || !enabled_) return;
    Fire(OnClick, this);
}

void Control::DblClick() {
    if (!visible_ || !enabled_) return;
    Fire(OnDblClick, this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (!visible_ || !enabled_) return;
    FireImpl([&] {
        if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
        // Automatic drag starts only on the left button, after OnMouseDown, in the same dispatched
        // call.
        if (drag_mode_ == ui::DragMode::Automatic && button == MouseButton::Left) BeginDrag();
    });
}

void Control::MouseMove(ShiftState shift, int x, int y) {
    if (!visible_ || !enabled_) return;
    Fire(OnMouseMove, this, shift, x, y);
}

void Control::MouseUp(MouseButton button, ShiftState shift, int x, int y) {
    if (!visible_ || !enabled_) return;
    Fire(OnMouseUp, this, button, shift, x, y);
}

void Control::MouseEnter() {
    if (!visible_) return;
    Fire(OnMouseEnter, this);
}

void Control::MouseLeave() {
    if (!visible_) return;
    Fire(OnMouseLeave, this);
}

void Control::BeginDrag() {
    // OnStartDrag fires only when the application accepts this control as the drag source.
    if (!App().DragBegun(this, {})) return;
    Fire(OnStartDrag, this);
}

bool Control::Dragging() const {
    Application* app = Application::Current();
    return app != nullptr && app->DragSource() == this;
}

void Control::EndDrag(bool drop) {
    App().DragEnded(this, drop, {});
}

void Control::CreatePeers() {
    // An existing peer is kept; a null from the backend leaves Changed and Invalidate doing
    // nothing.
    if (!peer_) peer_ = CurrentBackend().CreatePeer(*this);
}

void Control::DestroyPeers() { peer_.reset(); }

}  // namespace ui
