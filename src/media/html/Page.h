#pragma once
#include <string>
#include <string_view>

#include "media/html/Document.h"

namespace media::html {

// A location as the program navigates to it, as a program path: "file:\\" + folder + name and
// "file:///C:/x/y.htm" lose their prefix, and so does "file:\" + "C:\x\" + name, which browsers
// take too (natively "file:\\" + "\tmp\x\" keeps the folder's own leading "\"); an "about:"
// location gives the empty text; anything else is a path already.
std::string UrlToPath(std::string_view url);

// Whether a picture may be loaded from the path: a path on a local drive ("C:\x\y.gif", "C:/x",
// rooted on the current drive, "\x\y.gif", or relative to the current folder; natively
// "/tmp/x.gif"). Never a network path ("\\server\share", "//server"), a device namespace
// ("\\?\", "\\.\"), a location with a scheme or any other ":" ("http://", "C:x", a stream
// "y.gif:s"), nor one with a reserved device name ("nul", "com1.gif", "con .gif"): bank lines put
// their markup into the pages unescaped.
bool IsLocalPicturePath(std::string_view path);

// Reads and parses a local page (a program path or a "file:" location). A file that is missing
// or cannot be read gives the empty document; images get their files' sizes (ResolveImageSizes).
Document LoadPage(std::string_view location);

// Gives every image its shown size: both attributes as written; one attribute and the other side
// scaled by the file's proportions; none: the file's own size (GIF headers are read; other
// files, and files that cannot be read, count as 0 x 0).
void ResolveImageSizes(Document& doc);

}  // namespace media::html
