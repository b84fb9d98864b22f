#include "engine/storage/MappedFile.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

MappedFile::~MappedFile() {
    Close();
}

MappedFile::MappedFile(MappedFile&& other) noexcept {
    *this = std::move(other);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        mData = std::exchange(other.mData, nullptr);
        mSize = std::exchange(other.mSize, 0);
        mMapped = std::exchange(other.mMapped, false);
        mBuffer = std::move(other.mBuffer);
    }
    return *this;
}

void MappedFile::Close() {
    if (mMapped) ::munmap(const_cast<uint8_t*>(mData), mSize);
    mData = nullptr;
    mSize = 0;
    mMapped = false;
    mBuffer.reset();
}

bool MappedFile::Open(const std::string& path, size_t maxBytes, std::string& why) {
    Close();
    // Non-blocking, so that a named pipe in the file's place cannot hang the open; the kind is
    // read from the opened file itself, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ENOENT ? "no such file" : std::strerror(errno);
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "a special file, not a regular one";
        return false;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    const auto size = static_cast<size_t>(st.st_size);
    if (size == 0) return true; // nothing to map: an empty view
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
        // Read once from start to end: the system may read ahead in large steps.
        ::madvise(map, size, MADV_SEQUENTIAL);
        mData = static_cast<const uint8_t*>(map);
        mSize = size;
        mMapped = true;
        return true;
    }
    // Not every file system maps; reading it whole does the same, only slower.
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer.get() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "shorter than its size";
            return false;
        }
        got += static_cast<size_t>(n);
    }
    mBuffer = std::move(buffer);
    mData = mBuffer.get();
    mSize = size;
    return true;
}

} // namespace eng
