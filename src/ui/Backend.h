#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ui/Types.h"

namespace ui {

class Application;
class Control;
class Font;
class Form;
class Timer;

// The backend's mirror of one control (a native window, or a painter for a graphic control).
// The control holds the truth; the peer reads it back when told what changed.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Changed(Prop what) = 0;
    virtual void Invalidate() = 0;
};

// Message box flags and results: the platform's values.
enum : unsigned {
    kMbOk = 0x0, kMbOkCancel = 0x1, kMbAbortRetryIgnore = 0x2, kMbYesNoCancel = 0x3, kMbYesNo = 0x4,
    kMbRetryCancel = 0x5, kMbButtonsMask = 0xF,
    kMbIconError = 0x10, kMbIconQuestion = 0x20, kMbIconWarning = 0x30, kMbIconInformation = 0x40,
    kMbIconMask = 0xF0,
    kMbDefButton2 = 0x100, kMbDefButton3 = 0x200
};
enum : int { kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7 };

enum class BoxKind {
    Message,  // a message box the program asked for (MessageBox, ShowMessage)
    Error     // the standard error box of an exception that left an event
};

struct BoxRequest {
    BoxKind kind = BoxKind::Message;
    std::string caption;
    std::string text;
    unsigned flags = kMbOk;
};

// What the core needs from the platform. Exactly one backend library is linked into a program;
// it defines CurrentBackend().
class Backend {
public:
    virtual ~Backend() = default;

    virtual void ApplicationStarted(Application& app) = 0;
    virtual void ApplicationEnded(Application& app) = 0;

    // A peer for a control whose parent chain reaches a form that is on its way to the screen;
    // null when the backend mirrors nothing.
    virtual std::unique_ptr<Peer> CreatePeer(Control& control) = 0;

    // (Re)arms the timer: its first tick falls due `intervalMs` from now.
    virtual void StartTimer(Timer& timer, int intervalMs) = 0;
    virtual void StopTimer(Timer& timer) = 0;

    // The application's message loop: returns when app.Terminated() (a test backend may return
    // at once and let the test drive).
    virtual void RunLoop(Application& app) = 0;
    // A modal loop for a shown form; returns once done() says the form has ended its modal run.
    virtual void RunModal(Form& form, const std::function<bool()>& done) = 0;
    // Handles what is pending (posted work, messages) without waiting.
    virtual void ProcessMessages() = 0;
    // Thread-safe: `work` runs later on the user-interface thread.
    virtual void Post(std::function<void()> work) = 0;

    virtual int ShowBox(const BoxRequest& request) = 0;
    virtual bool SelectDirectory(const std::string& caption, const std::string& root, std::string& folder) = 0;

    virtual Extent ScreenSize() = 0;
    // Size of text in the font; with wrapWidth > 0 the text is broken into lines of at most
    // that width.
    virtual Extent MeasureText(const Font& font, const std::string& text, int wrapWidth) = 0;
    // The application's title when the program sets none (the executable's name).
    virtual std::string DefaultTitle() = 0;
    // The program's bitmap resource of that name (case does not matter), as a device-independent
    // bitmap: its info header, colour table and pixels. False when the program carries none.
    virtual bool FindBitmapResource(const std::string& name, std::string& dib) = 0;
};

Backend& CurrentBackend();

}  // namespace ui
