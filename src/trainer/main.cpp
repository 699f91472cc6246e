#include "media/html/win32/HtmlViewWin32.h"
#include "trainer/Tarvelo.h"

// Linked as a windowed program (no console); the runtime's start-up calls main.
int main() {
    // The page view's painter lives above the ui backend, which cannot pick it by itself.
    media::RegisterHtmlViewPeer();
    return RunTarvelo();
}
