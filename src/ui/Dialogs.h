#pragma once
#include <string>

#include "ui/Backend.h"

// The platform header defines MessageBox as a macro; ours is a function of its own.
#ifdef MessageBox
#undef MessageBox
#endif

namespace ui {

// A message box: flags and result are the platform's (kMbOkCancel | kMbIconQuestion, kIdOk...).
// The box is a modal loop: events that fall due while it is open are handled under it.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
// The simple box: the text, one OK button, the application's title as caption.
void ShowMessage(const std::string& text);
// The folder picker; true with `folder` set when the user chose one. `folder` on entry is the
// folder shown first (empty: none).
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& folder);

}  // namespace ui
