/*
 * Implements a control with a platform window that holds non-owning children in z-order and lays
 * out the aligned ones. It also handles focus requests and passes colour, font and peer changes
 * down to its children. Children join, leave and reorder through the Key-guarded calls. Realign is
 * the single layout pass; it reruns when triggered again from inside.
 */
#include "ui/WinControl.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Errors.h"
#include "ui/Form.h"

namespace ui {

WinControl::WinControl() = default;

WinControl::~WinControl() {
    // Children still here are not owned by this control's owner (forms placed in a panel):
    // they lose their parent and, with no place to show, are hidden.
    for (Control* c : children_) {
        // The child's peers go before it is orphaned, so no peer outlives the parent window.
        c->DestroyPeers();
        c->Orphan({});
        if (auto* f = dynamic_cast<Form*>(c)) {
            f->SetVisibleQuiet(false);
            // The application is told the form was hidden, since SetVisibleQuiet does not announce
            // it.
            if (Application* app = Application::Current()) app->FormHidden(f, {});
        }
    }
    children_.clear();
}

bool WinControl::Contains(const Control* control) const {
    // Walks up the parent chain, so the control itself counts as contained.
    for (const Control* c = control; c != nullptr; c = c->Parent())
        if (c == this) return true;
    return false;
}

void WinControl::InsertChild(Control* child) {
    children_.push_back(child);
    ChildAdded(child);
    // Form children trigger a realign too, because Realign fits them to the container.
    if (child->Align() != AlignMode::None || dynamic_cast<Form*>(child) != nullptr) Realign();
    Invalidate();
}

void WinControl::RemoveChild(Control* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    ChildRemoved(child);
    // Removing an unaligned child leaves the layout unchanged, so no realign is needed.
    if (child->Align() != AlignMode::None) Realign();
    Invalidate();
}

void WinControl::MoveChild(Control* child, bool toFront) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // The end of the list is the front.
    if (toFront)
        children_.push_back(child);
    else
        children_.insert(children_.begin(), child);
    child->Changed(Prop::ZOrder, Control::Key{});
    Invalidate();
}

void WinControl::ChildLayoutChanged() { Realign(); }

void WinControl::Realign() {
    // Placing a child can call back into Realign; the flag makes the running pass repeat instead
    // of recursing.
    if (aligning_) {
        realign_again_ = true;
        return;
    }
    aligning_ = true;
    do {
        realign_again_ = false;
        // Each pass takes the area in this order: Top, Bottom, Left, Right, Client. Example: an
        // area of 200x100, a Top child 20 high and a Left child 50 wide give Top (0,0,200,20),
        // Left (0,20,50,80) and Client (50,20,150,80).
        Rect r = AlignRect();
        auto place = [&](AlignMode mode) {
            std::vector<Control*> list;
            for (Control* c : children_)
                if (c->Visible() && c->Align() == mode) list.push_back(c);
            // The class library keeps the design order: by position along the side.
            std::stable_sort(list.begin(), list.end(), [mode](Control* a, Control* b) {
                switch (mode) {
                    case AlignMode::Top: return a->Top() < b->Top();
                    // Bottom and Right children sort by their far edge, descending, so the one
                    // nearest the edge is placed first.
                    case AlignMode::Bottom: return a->Top() + a->Height() > b->Top() + b->Height();
                    case AlignMode::Left: return a->Left() < b->Left();
                    case AlignMode::Right: return a->Left() + a->Width() > b->Left() + b->Width();
                    default: return false;
                }
            });
            for (Control* c : list) {
                int w = c->Width(), h = c->Height();
                switch (mode) {
                    case AlignMode::Top:
                        // max(0, ...) keeps sizes from going negative when the side children
                        // overflow the area.
                        c->SetBoundsQuiet(r.left, r.top, std::max(0, r.Width()), h, Control::Key{});
                        r.top += h;
                        break;
                    case AlignMode::Bottom:
                        r.bottom -= h;
                        c->SetBoundsQuiet(r.left, r.bottom, std::max(0, r.Width()), h, Control::Key{});
                        break;
                    case AlignMode::Left:
                        c->SetBoundsQuiet(r.left, r.top, w, std::max(0, r.Height()), Control::Key{});
                        r.left += w;
                        break;
                    case AlignMode::Right:
                        r.right -= w;
                        c->SetBoundsQuiet(r.right, r.top, w, std::max(0, r.Height()), Control::Key{});
                        break;
                    case AlignMode::Client:
                        c->SetBoundsQuiet(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()), Control::Key{});
                        break;
                    case AlignMode::None: break;
                }
            }
        };
        place(AlignMode::Top);
        place(AlignMode::Bottom);
        place(AlignMode::Left);
        place(AlignMode::Right);
        place(AlignMode::Client);
        // The loop runs over a copy, so changes to the child list during the calls cannot
        // invalidate it.
        for (Control* c : std::vector<Control*>(children_))
            if (auto* f = dynamic_cast<Form*>(c)) f->FitToContainer({});
    } while (realign_again_);
    aligning_ = false;
}

void WinControl::BoundsChanged(bool resized) {
    if (resized) Realign();
}

void WinControl::EffectiveColorChanged() {
    Control::EffectiveColorChanged();
    // Only children that use the parent's colour are told of the change.
    for (Control* c : std::vector<Control*>(children_))
        if (c->ParentColor()) c->EffectiveColorChanged(Control::Key{});
}

void WinControl::FontChanged() {
    for (Control* c : std::vector<Control*>(children_)) c->ParentFontChanged(Control::Key{});
}

bool WinControl::Focused() const {
    Application* app = Application::Current();
    return app != nullptr && app->FocusedControl() == this;
}

bool WinControl::CanFocus() const { return Showing() && EnabledInChain(); }

void WinControl::SetFocus() {
    if (!CanFocus()) throw InvalidOperation("Cannot focus a disabled or invisible window");
    Application& app = App();
    Form* top = TopForm();
    // The form is activated first so that the focus lands in the active form.
    app.Dispatch([&] {
        if (top != nullptr && app.ActiveForm() != top) app.ActivateForm(top, {});
        app.SetFocusTo(this, {});
    });
}

void WinControl::CreatePeers() {
    Control::CreatePeers();
    // Children get peers only once this control has one.
    if (GetPeer() == nullptr) return;
    for (Control* c : std::vector<Control*>(children_)) c->CreatePeers();
}

void WinControl::DestroyPeers() {
    // Children's peers are destroyed before this control's own.
    for (Control* c : children_) c->DestroyPeers();
    Control::DestroyPeers();
}

}  // namespace ui
