#pragma once
// Windows only: std::wstring is UTF-16 there, the form every W call of the platform takes.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace base {

std::wstring GbkToWide(std::string_view gbk);
std::string WideToGbk(std::wstring_view text);

}  // namespace base
#endif
