#pragma once
#include <stdexcept>
#include <string>

namespace base {

// Every failure that base/ raises. The message is GBK text, as shown in the standard error box.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A file that could not be opened: `Cannot open file "<path>". <system message>`.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A file that could not be created or truncated: `Cannot create file "<path>". <system message>`.
class FileCreateError : public Error {
public:
    using Error::Error;
};

// A stream that could not deliver or take the bytes asked for.
class StreamError : public Error {
public:
    using Error::Error;
};

// The text of the calling thread's last system error (GetLastError on Windows, errno
// otherwise), in GBK, without the trailing period and line break.
std::string LastSystemErrorText();
// The text of a given system error code.
std::string SystemErrorText(unsigned long code);
#ifdef _WIN32
// The system's own text for a code (an error code or an HRESULT), in GBK, as it ends but for
// its line break; empty when the system has none.
std::string SystemMessage(unsigned long code);
#endif
// The system's text for an access it refuses, as when a read-only file is to be written.
std::string AccessDeniedText();

[[noreturn]] void ThrowFileOpenError(const std::string& path);
[[noreturn]] void ThrowFileCreateError(const std::string& path);

}  // namespace base
