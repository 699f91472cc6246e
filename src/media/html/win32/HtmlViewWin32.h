#pragma once

namespace media {

// Makes the Win32 backend show media::HtmlView controls with their own painter. Called once by
// the program's start-up, before its first form is shown; later calls do nothing.
void RegisterHtmlViewPeer();

}  // namespace media
