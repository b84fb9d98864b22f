/*
 * Opens a path, lets the open descriptor say what it is, then copies a regular file into text in
 * chunks of up to 16 KB. Each way out past a successful open closes the descriptor, and text comes
 * back empty unless the result is Read.
 */
#include "engine/storage/RegularFile.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

const char* Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

} // namespace

RegularFile::Result RegularFile::Read(const std::string& path, size_t maxBytes, std::string& text,
                                      std::string& why) {
    text.clear();
    why.clear();
    // Non-blocking, so that opening a named pipe returns at once; the kind is read from the opened
    // file itself, so nothing can be swapped in between the check and the read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Result::Missing;
        why = std::strerror(errno);
        return Result::CannotOpen;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The reason is taken before close, which may overwrite errno.
        why = std::strerror(errno);
        ::close(fd);
        return Result::CannotOpen;
    }
    if (!S_ISREG(st.st_mode)) {
        why = Kind(st.st_mode);
        ::close(fd);
        return Result::NotRegular;
    }
    Result result = Result::Read;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            result = Result::ReadError;
            break;
        }
        if (n == 0) break;
        // Tested before appending, so text never outgrows maxBytes. With a limit of 16384, a file
        // of exactly that size passes; one more byte makes the sum 16385 and gives TooLarge, with
        // why left empty.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            result = Result::TooLarge;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // A partly read file is dropped, so callers never see a truncated one.
    if (result != Result::Read) text.clear();
    return result;
}

} // namespace eng
