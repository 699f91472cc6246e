#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

// A file opened without sharing, as the class library's file stream with exclusive share mode:
// while it is open, no other open of the file succeeds (on Windows; natively files are not
// locked). Errors throw: FileOpenError / FileCreateError from the constructor, StreamError from
// ReadBuffer / Write / Seek. The destructor closes the file.
class FileStream {
public:
    enum Mode {
        OpenRead,       // an existing file, read only
        OpenReadWrite,  // an existing file, read and write, position at the start
        Create,         // a new file, or an existing one cut to length 0; read and write
    };
    enum class Origin { Begin, Current, End };

    FileStream(const std::string& path, Mode mode);
    ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Up to count bytes from the current position; fewer only at the end of the file.
    size_t Read(void* buffer, size_t count);
    // Exactly count bytes, or StreamError.
    void ReadBuffer(void* buffer, size_t count);
    // All count bytes, or StreamError.
    void Write(const void* buffer, size_t count);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }

    int64_t Size() const;
    int64_t Position() const;
    int64_t Seek(int64_t offset, Origin origin = Origin::Begin);
    // Ends the file at the current position.
    void Truncate();

    // Closes now (the destructor then does nothing); a second Close is harmless.
    void Close();
    bool IsOpen() const;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
#ifdef _WIN32
    void* handle_;
#else
    int fd_;
#endif
};

// The whole content of a file, or FileOpenError.
std::string ReadFileBytes(const std::string& path);
// The same into `bytes`, whose buffer is reused: files read one after another cost one
// allocation, not one each.
void ReadFileBytes(const std::string& path, std::string& bytes);
// Creates (or truncates) the file with exactly these bytes, or FileCreateError.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Copies the bytes of source into target: the source is opened first (read only, no sharing),
// then the target is created or cut to length 0 (no sharing), then the whole length is copied.
// Both files are closed also on failure; the error reaches the caller. A source that cannot be
// opened leaves the target untouched. Attributes and time stamps are not copied.
void CopyFileByStream(const std::string& source, const std::string& target);

}  // namespace base
