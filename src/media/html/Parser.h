#pragma once
#include <string_view>

#include "media/html/Document.h"

namespace media::html {

// Parses a page of GBK text into the document the view shows. Tolerant by design: every byte
// sequence gives a document. Unknown elements are left out with their content kept; a "<" that
// does not start a well-formed tag and an "&" that does not start a known entity are text;
// misnested end tags close what they can and are otherwise ignored.
//
// Image sources are resolved against `baseFolder` (a program path ending in "\" or "/") unless
// they are absolute; sizes come from the attributes only (LoadPage reads the files).
Document ParseHtml(std::string_view gbk, std::string_view baseFolder = {});

}  // namespace media::html
