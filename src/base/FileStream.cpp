/*
 * Wraps one open file, a Windows handle or a POSIX descriptor, behind the same stream calls, and
 * builds whole-file reading, writing and copying on top. The constructor either opens the file or
 * throws, turning the system's last error into FileOpenError or FileCreateError. Read, Write, Seek
 * and Truncate then work on that handle at its current position and throw StreamError on failure.
 * Close and the destructor both release the handle, so a stream can be closed early and still be
 * destroyed normally.
 */
#include "base/FileStream.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace base {

namespace {

// These are the messages for StreamError; Size reports its own failure with the seek text.
const char kReadError[] = "Stream read error";
const char kWriteError[] = "Stream write error";
const char kSeekError[] = "Stream seek error";

}  // namespace

#ifdef _WIN32

// Both writing modes ask for read and write access. Only Create makes or replaces the file; the
// other modes need it to exist. Share mode 0 in CreateFileW below is what keeps other opens of the
// file out while this one is open.
FileStream::FileStream(const std::string& path, Mode mode) : path_(path), handle_(INVALID_HANDLE_VALUE) {
    NativeString native = NativePath(path);
    DWORD access = mode == OpenRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = mode == Create ? CREATE_ALWAYS : OPEN_EXISTING;
    // Windows refuses to write a read-only file; Wine run as root does not, so the rule is
    // checked here as well.
    DWORD attributes = GetFileAttributesW(native.c_str());
    if (mode != OpenRead && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // Setting the last error lets ThrowFileCreateError and ThrowFileOpenError append the
        // system's access-denied text, just as if CreateFileW itself had refused.
        SetLastError(ERROR_ACCESS_DENIED);
        if (mode == Create) ThrowFileCreateError(path);
        ThrowFileOpenError(path);
    }
    HANDLE h = CreateFileW(native.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (mode == Create) ThrowFileCreateError(path);
        ThrowFileOpenError(path);
    }
    handle_ = h;
}

void FileStream::Close() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
}

bool FileStream::IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

size_t FileStream::Read(void* buffer, size_t count) {
    size_t total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < count) {
        // ReadFile takes a DWORD count, so a request is fed in pieces of at most 1 GiB; a 3 GiB
        // read becomes three calls.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - total, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handle_, out + total, chunk, &got, nullptr)) throw StreamError(kReadError);
        // Zero bytes with success means end of file: the loop stops and the short total tells the
        // caller.
        if (got == 0) break;
        total += got;
    }
    return total;
}

void FileStream::Write(const void* buffer, size_t count) {
    size_t total = 0;
    const char* in = static_cast<const char*>(buffer);
    while (total < count) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(count - total, 1u << 30));
        DWORD put = 0;
        // A write that reports zero bytes is taken as failure, since looping on it would never
        // finish.
        if (!WriteFile(handle_, in + total, chunk, &put, nullptr) || put == 0) throw StreamError(kWriteError);
        total += put;
    }
}

int64_t FileStream::Size() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) throw StreamError(kSeekError);
    return size.QuadPart;
}

int64_t FileStream::Seek(int64_t offset, Origin origin) {
    DWORD method = origin == Origin::Begin ? FILE_BEGIN : origin == Origin::Current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER distance, result;
    distance.QuadPart = offset;
    // Returns the new absolute position, so Seek(0, Origin::Current) reads the position without
    // moving it.
    if (!SetFilePointerEx(handle_, distance, &result, method)) throw StreamError(kSeekError);
    return result.QuadPart;
}

void FileStream::Truncate() {
    // SetEndOfFile cuts or extends the file at the current pointer, so callers Seek first to
    // choose the length.
    if (!SetEndOfFile(handle_)) throw StreamError(kWriteError);
}

#else

FileStream::FileStream(const std::string& path, Mode mode) : path_(path), fd_(-1) {
    NativeString native = NativePath(path);
    // O_CLOEXEC keeps the descriptor from passing to child processes.
    int flags = O_CLOEXEC;
    if (mode == OpenRead) flags |= O_RDONLY;
    if (mode == OpenReadWrite) flags |= O_RDWR;
    if (mode == Create) flags |= O_RDWR | O_CREAT | O_TRUNC;
    // A file without write permission is read-only, also for root (as on Windows).
    struct stat before;
    int fd = -1;
    if (mode != OpenRead && ::stat(native.c_str(), &before) == 0 && S_ISREG(before.st_mode) &&
        (before.st_mode & S_IWUSR) == 0) {
        // errno is set by hand so the thrown error carries the system's access-denied text,
        // matching the Windows branch; fd stays -1 and the throw below follows.
        errno = EACCES;
    } else {
        // The mode 0666 matters only when Create makes a new file, and the process umask still
        // narrows it.
        fd = ::open(native.c_str(), flags, 0666);
    }
    if (fd >= 0) {
        // open() succeeds on a folder for reading; the class library's stream does not.
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
            errno = EISDIR;
        }
    }
    if (fd < 0) {
        if (mode == Create) ThrowFileCreateError(path);
        ThrowFileOpenError(path);
    }
    fd_ = fd;
}

void FileStream::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool FileStream::IsOpen() const { return fd_ >= 0; }

size_t FileStream::Read(void* buffer, size_t count) {
    size_t total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < count) {
        ssize_t got = ::read(fd_, out + total, count - total);
        // An interrupted call is retried rather than reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw StreamError(kReadError);
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return total;
}

void FileStream::Write(const void* buffer, size_t count) {
    size_t total = 0;
    const char* in = static_cast<const char*>(buffer);
    while (total < count) {
        ssize_t put = ::write(fd_, in + total, count - total);
        if (put < 0 && errno == EINTR) continue;
        // As on Windows, zero bytes written counts as failure so the loop cannot spin.
        if (put <= 0) throw StreamError(kWriteError);
        total += static_cast<size_t>(put);
    }
}

int64_t FileStream::Size() const {
    struct stat st;
    if (fstat(fd_, &st) != 0) throw StreamError(kSeekError);
    return static_cast<int64_t>(st.st_size);
}

int64_t FileStream::Seek(int64_t offset, Origin origin) {
    int whence = origin == Origin::Begin ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
    off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (result < 0) throw StreamError(kSeekError);
    return static_cast<int64_t>(result);
}

void FileStream::Truncate() {
    // ftruncate needs an explicit length, so the current offset is read first; the file then ends
    // there, as in the Windows branch.
    off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(fd_, pos) != 0) throw StreamError(kWriteError);
}

#endif

FileStream::~FileStream() { Close(); }

// Read already loops until count bytes or end of file, so a short result here means the file ended
// early.
void FileStream::ReadBuffer(void* buffer, size_t count) {
    if (Read(buffer, count) != count) throw StreamError(kReadError);
}

// Seek is not const, hence the cast; a zero move from Current leaves the position unchanged.
int64_t FileStream::Position() const { return const_cast<FileStream*>(this)->Seek(0, Origin::Current); }

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, bytes);
    return bytes;
}

void ReadFileBytes(const std::string& path, std::string& bytes) {
    FileStream file(path, FileStream::OpenRead);
    // The string is sized to the reported length, then shrunk to what was actually read, so a file
    // that shrank in between gives a shorter result rather than trailing zeros.
    bytes.resize(static_cast<size_t>(file.Size()));
    bytes.resize(file.Read(bytes.data(), bytes.size()));
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    FileStream file(path, FileStream::Create);
    file.Write(bytes);
}

void CopyFileByStream(const std::string& source, const std::string& target) {
    // Order matters: a source that cannot be opened must leave the target untouched.
    FileStream in(source, FileStream::OpenRead);
    FileStream out(target, FileStream::Create);
    int64_t left = in.Size();
    // The buffer is at most 1 MiB and never larger than the file. A 3.5 MiB source is copied in
    // four pieces of 1, 1, 1 and 0.5 MiB; an empty source gets an empty buffer, and the target
    // ends up empty.
    std::string buffer(static_cast<size_t>(std::min<int64_t>(left, 1 << 20)), '\0');
    while (left > 0) {
        size_t chunk = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
        // ReadBuffer throws if the source ends before the length taken at the start.
        in.ReadBuffer(buffer.data(), chunk);
        out.Write(buffer.data(), chunk);
        left -= static_cast<int64_t>(chunk);
    }
    // Target first, then source: the destructors run in reverse order of construction.
}

}  // namespace base
