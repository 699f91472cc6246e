// The keyboard half of Application: where a key goes and what it does on its way.
#include <vector>

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

namespace {

// The forms that contain `target` (itself too when it is a form), outermost first.
std::vector<Form*> FormsAround(WinControl* target) {
    // Each form found is put at the front, so the walk upwards from the target yields the
    // outermost form first.
    std::vector<Form*> forms;
    for (Control* c = target; c != nullptr; c = c->Parent())
        if (auto* f = dynamic_cast<Form*>(c)) forms.insert(forms.begin(), f);
    return forms;
}

// The character a key gives without modifiers other than Shift (letters, digits, space, Enter,
// Esc, Backspace); false for keys that type nothing.
bool KeyToChar(KeyCode key, ShiftState shift, char& c) {
    if (key >= 'A' && key <= 'Z') {
        // Letters arrive as upper-case codes; without Shift they map to lower case, so key 'Q'
        // (81) gives 'q' (113).
        c = static_cast<char>((shift & kShift) ? key : key - 'A' + 'a');
        return true;
    }
    // Shifted digits are left out, so Shift with a digit types nothing here.
    if (key >= '0' && key <= '9' && !(shift & kShift)) {
        c = static_cast<char>(key);
        return true;
    }
    switch (key) {
        case kKeySpace:
        case kKeyReturn:
        case kKeyEscape:
        case kKeyBack: c = static_cast<char>(key); return true;
        default: return false;
    }
}

template <class F>
Control* FindInTree(WinControl* root, const F& match) {
    // Depth-first in each parent's child order, so the first match in that order wins.
    for (Control* c : root->Controls()) {
        if (match(c)) return c;
        if (auto* w = dynamic_cast<WinControl*>(c))
            if (Control* inner = FindInTree(w, match)) return inner;
    }
    return nullptr;
}

}  // namespace

void Application::KeyDown(KeyCode key, ShiftState shift) {
    Dispatch([&] {
        // With no focused control, keys go to the active form itself.
        WinControl* target = focused_ != nullptr ? focused_ : active_form_;
        if (target == nullptr) return;
        KeyCode k = key;
        // Preview forms see the key outermost first; any handler that sets k to 0 swallows it for
        // everything after.
        for (Form* f : FormsAround(target))
            if (f != target && f->KeyPreview() && f->OnKeyDown) {
                f->OnKeyDown(f, k, shift);
                if (k == 0) return;
            }
        if (target->OnKeyDown) target->OnKeyDown(target, k, shift);
        if (k == 0) return;
        target->KeyDownDefault(k, shift);
        if (k == 0) return;
        // Enter and Esc press a dialog button unless Alt or Ctrl is held or the target keeps the
        // key itself, as a memo wanting returns does.
        if ((k == kKeyReturn || k == kKeyEscape) && !(shift & (kAlt | kCtrl)) && !target->WantsKey(k)) {
            if (ClickDialogButton(target->TopForm(), k)) return;
        }
        // Alt with a letter or digit tries an accelerator; every Alt combination stops here, so it
        // never types a character.
        if (shift & kAlt) {
            char c = static_cast<char>(k);
            if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) ClickAccelerator(target->TopForm(), c);
            return;
        }
        // Ctrl combinations type nothing.
        if (shift & kCtrl) return;
        char c;
        // Characters derived from a key take the same path as KeyChar, so accelerators and
        // KeyPress previews apply to them too.
        if (KeyToChar(k, shift, c)) DeliverChar(target, c);
    });
}

void Application::KeyUp(KeyCode key, ShiftState shift) {
    Dispatch([&] {
        WinControl* target = focused_ != nullptr ? focused_ : active_form_;
        if (target == nullptr) return;
        KeyCode k = key;
        for (Form* f : FormsAround(target))
            if (f != target && f->KeyPreview() && f->OnKeyUp) {
                f->OnKeyUp(f, k, shift);
                if (k == 0) return;
            }
        // KeyUp has no default handling: only the previews and the target's own handler run.
        if (target->OnKeyUp) target->OnKeyUp(target, k, shift);
    });
}

void Application::KeyChar(char c) {
    Dispatch([&] {
        WinControl* target = focused_ != nullptr ? focused_ : active_form_;
        if (target != nullptr) DeliverChar(target, c);
    });
}

void Application::DeliverChar(WinControl* target, char c) {
    // A control that does not take characters lets the form use them as accelerators first.
    unsigned char u = static_cast<unsigned char>(c);
    // Only printable ASCII above space is tried as an accelerator; a match consumes the character
    // before any KeyPress handler sees it.
    if (!target->TakesCharacters() && u > 32 && u < 128 && ClickAccelerator(target->TopForm(), c)) return;
    char ch = c;
    for (Form* f : FormsAround(target))
        if (f != target && f->KeyPreview() && f->OnKeyPress) {
            f->OnKeyPress(f, ch);
            if (ch == 0) return;
        }
    if (target->OnKeyPress) target->OnKeyPress(target, ch);
    if (ch == 0) return;
    target->KeyPressDefault(ch);
}

bool Application::ClickDialogButton(Form* form, KeyCode key) {
    if (form == nullptr) return false;
    // On Enter the focused control is asked first, with true as the second argument; if it
    // answers, it is clicked without searching the tree.
    if (key == kKeyReturn && focused_ != nullptr && focused_->AnswersDialogKey(key, true)) {
        focused_->Click();
        return true;
    }
    // Only showing controls enabled through their whole parent chain qualify, so a hidden or
    // disabled button is skipped.
    Control* found = FindInTree(form, [key](Control* c) {
        return c->Showing() && c->EnabledInChain() && c->AnswersDialogKey(key, false);
    });
    if (found == nullptr) return false;
    found->Click();
    return true;
}

bool Application::ClickAccelerator(Form* form, char letter) {
    if (form == nullptr) return false;
    // The first matching control in depth-first order gets the click, even if a later control has
    // the same letter.
    Control* found = FindInTree(form, [letter](Control* c) {
        return c->HasAccelerator(letter) && c->Showing() && c->EnabledInChain();
    });
    if (found == nullptr) return false;
    found->Click();
    return true;
}

}  // namespace ui
