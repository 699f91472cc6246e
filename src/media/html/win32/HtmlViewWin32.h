#pragma once

namespace media {

// Makes the Win32 backend show media::HtmlView controls with their own painter; the Win32 media
// backend calls it before the first view is made.
void RegisterHtmlViewPeer();

}  // namespace media
