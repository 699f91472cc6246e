/*
 * Connects a core edit or memo to a native EDIT window and keeps the text and selection the same
 * on both sides. Changed and Refresh push the core's text with ShowText and its selection with
 * ShowSelection. Command and Message carry what the user did natively back into the core, and
 * TakeSelection reads the caret. The echo_ flag is set around each push and pull, so the
 * notification that a change causes is not carried back the other way. The core counts positions
 * in GBK bytes and the control counts UTF-16 units, so positions cross over through WidePos and
 * BytePos.
 */
#include "ui/win32/EditPeer.h"

#include "ui/CustomEdit.h"
#include "ui/Memo.h"
#include "ui/win32/Gdi.h"
#include "ui/win32/Host.h"

namespace ui::win32 {

// Only a Memo counts as multiline; any other CustomEdit is single-line.
bool EditPeer::Multiline() const { return dynamic_cast<Memo*>(&control_) != nullptr; }

// The memo options become style bits that are fixed when the window is created, which is why
// Changed recreates a memo's window on Prop::Style. Without word wrap, ES_AUTOHSCROLL lets a line
// run past the right edge instead of wrapping.
DWORD EditPeer::Style() const {
    auto& edit = static_cast<CustomEdit&>(control_);
    DWORD s = WindowPeer::Style() | WS_TABSTOP | ES_LEFT;
    if (edit.ReadOnly()) s |= ES_READONLY;
    if (auto* memo = dynamic_cast<Memo*>(&control_)) {
        s |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!memo->WordWrap()) s |= ES_AUTOHSCROLL;
        const ScrollStyle bars = memo->ScrollBars();
        if (bars == ScrollStyle::Vertical || bars == ScrollStyle::Both) s |= WS_VSCROLL;
        if (bars == ScrollStyle::Horizontal || bars == ScrollStyle::Both) s |= WS_HSCROLL;
    } else {
        s |= ES_AUTOHSCROLL;
    }
    return s;
}

DWORD EditPeer::ExStyle() const {
    // A Single border maps to the sunken client edge; every other border style gets no extended
    // style.
    return static_cast<CustomEdit&>(control_).BorderStyle() == ui::BorderStyle::Single ? WS_EX_CLIENTEDGE : 0;
}

void EditPeer::AfterCreate() {
    // The text is pushed first, so the selection is mapped against the text the window now holds.
    ShowText();
    ShowSelection();
}

std::wstring EditPeer::NativeText() const {
    // The buffer has room for the terminator and is then cut to the count GetWindowTextW returns,
    // so a failed read gives an empty string.
    const int n = GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<size_t>(n) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd_, text.data(), n + 1)));
    return text;
}

void EditPeer::ShowText() {
    const std::wstring text = Wide(control_.Text());
    // An equal text is skipped, which avoids a needless SetWindowTextW and the EN_CHANGE it
    // raises.
    if (text == NativeText()) return;
    echo_ = true;
    SetWindowTextW(hwnd_, text.c_str());
    echo_ = false;
}

void EditPeer::ShowSelection() {
    // While a push or pull is under way, the core's selection is not sent, so the control's own
    // caret survives until TakeSelection reads it.
    if (echo_) return;
    auto& edit = static_cast<CustomEdit&>(control_);
    const std::string text = edit.Text();
    // Core positions are byte offsets. For "a" followed by one two-byte character, SelStart 1 and
    // SelLength 2 become wide positions 1 and 2.
    const int start = WidePos(text, edit.SelStart()), end = WidePos(text, edit.SelStart() + edit.SelLength());
    DWORD s = 0, e = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    // Only a changed selection is set, so a refresh does not scroll the view to the caret for
    // nothing.
    if (static_cast<int>(s) == start && static_cast<int>(e) == end) return;
    SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

void EditPeer::TakeSelection() {
    if (hwnd_ == nullptr) return;
    auto& edit = static_cast<CustomEdit&>(control_);
    DWORD s = 0, e = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    const std::string text = edit.Text();
    // The control's UTF-16 offsets go back to GBK bytes. With "a" followed by a two-byte
    // character, offsets 1 and 2 become bytes 1 and 3.
    const int start = BytePos(text, static_cast<int>(s)), end = BytePos(text, static_cast<int>(e));
    // An unchanged selection is skipped, so a click that leaves the caret in place raises no
    // change in the core.
    if (start == edit.SelStart() && end - start == edit.SelLength()) return;
    // echo_ makes any ShowSelection that these setters reach return at once, so the half-set
    // selection (new start, old length) is not pushed back into the control.
    echo_ = true;
    edit.SetSelStart(start);
    edit.SetSelLength(end - start);
    echo_ = false;
}

void EditPeer::Changed(Prop what) {
    if (hwnd_ == nullptr) return;
    auto& edit = static_cast<CustomEdit&>(control_);
    switch (what) {
        case Prop::Text:
            ShowText();
            ShowSelection();
            break;
        case Prop::Items: MarkDirty(); break;
        case Prop::Selection: ShowSelection(); break;
        // EM_SETREADONLY changes a live control, so read-only needs no new window.
        case Prop::ReadOnly: SendMessageW(hwnd_, EM_SETREADONLY, edit.ReadOnly(), 0); break;
        case Prop::Border: {
            Host::NativeCall native;
            SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
            // SWP_FRAMECHANGED makes the window recompute its frame, so the new edge appears
            // without a move or resize.
            SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            break;
        }
        case Prop::Style:
            // Word wrap and scroll bars are fixed when the window is made; the length limit is the core's.
            if (Multiline()) Recreate();
            break;
        default: WindowPeer::Changed(what); break;
    }
}

void EditPeer::Refresh() {
    if (hwnd_ == nullptr) return;
    ShowText();
    ShowSelection();
}

void EditPeer::Command(UINT code) {
    // Text changes caused by ShowText arrive with echo_ set and are ignored here.
    if (code != EN_CHANGE || echo_) return;
    // The user changed the text natively (the context menu's paste, cut or undo).
    // The core's selection is the old one until it takes the control's: nothing is pushed back.
    auto& edit = static_cast<CustomEdit&>(control_);
    echo_ = true;
    edit.TextEditedByUser(Narrow(NativeText()));
    echo_ = false;
    // The selection is read after the text is handed over, so BytePos maps it against the core's
    // new text.
    TakeSelection();
}

WindowPeer::KeyRoute EditPeer::RouteKey(UINT msg, WPARAM key) const {
    // The core moves the caret along a line; between lines and pages the control does.
    const bool lines = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    // For example, VK_DOWN as WM_KEYDOWN in a memo goes to the core and then to the control. The
    // same key in a single-line edit, or any WM_CHAR, stays with the core.
    return lines && msg != WM_CHAR && Multiline() ? KeyRoute::CoreThenNative : KeyRoute::Core;
}

LRESULT EditPeer::Message(UINT msg, WPARAM wp, LPARAM lp) {
    // The base handler runs first, so the control has already moved the caret or selection by the
    // time TakeSelection reads it.
    LRESULT r = WindowPeer::Message(msg, wp, lp);
    switch (msg) {
        case WM_KEYDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONDOWN: TakeSelection(); break;
        case WM_MOUSEMOVE:
            // Mouse moves are read only while the left button drags a selection.
            if (wp & MK_LBUTTON) TakeSelection();
            break;
        default: break;
    }
    return r;
}

bool EditPeer::AfterKey(WPARAM key, ShiftState shift) {
    // Ctrl must be down and Alt up. Shift is not checked, so Ctrl+Shift+C still copies.
    if ((shift & (kCtrl | kAlt)) != kCtrl) return false;
    auto& edit = static_cast<CustomEdit&>(control_);
    switch (key) {
        case 'C': SendMessageW(hwnd_, WM_COPY, 0, 0); return true;
        case 'X':
            // A read-only edit ignores cut and paste but still reports the key as handled.
            if (!edit.ReadOnly()) SendMessageW(hwnd_, WM_CUT, 0, 0);
            return true;
        case 'V':
            if (!edit.ReadOnly()) SendMessageW(hwnd_, WM_PASTE, 0, 0);
            return true;
        // Select all goes through the core's selection rather than EM_SETSEL, so the core stays
        // the owner of the selection.
        case 'A': edit.SelectAll(); return true;
        default: return false;
    }
}

HBRUSH EditPeer::ControlColor(HDC dc) {
    SetTextColor(dc, TextColor());
    SetBkColor(dc, ToColorRef(control_.Color(), GetSysColor(COLOR_WINDOW)));
    // The brush comes from the SolidBrush cache, so this peer does not delete it.
    return SolidBrush(ToColorRef(control_.Color(), GetSysColor(COLOR_WINDOW)));
}

}  // namespace ui::win32
