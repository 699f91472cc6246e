/*
 * Shows the platform's message box and folder picker through the current backend, each while a
 * ModalScope is held for the call.
 */
#include "ui/Dialogs.h"

#include "ui/Application.h"

namespace ui {

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    BoxRequest request{BoxKind::Message, caption, text, flags};
    ModalScope scope;
    return CurrentBackend().ShowBox(request);
}

// Uses the application's title as the caption and discards the button result.
void ShowMessage(const std::string& text) { MessageBox(text, App().Title(), kMbOk); }

bool SelectDirectory(const std::string& caption, const std::string& root, std::string& folder) {
    ModalScope scope;
    return CurrentBackend().SelectDirectory(caption, root, folder);
}

}  // namespace ui
