// A whole regular file seen read-only in memory: mapped where the system can, read into a buffer
// where it cannot. Mapping a large file costs neither a copy nor a page of fresh memory for each
// page read, which matters while other threads start up: every fresh page is a fault that
// contends with them for the process's memory map.
//
//   MappedFile file;
//   if (file.Open(path, 256 << 20, why)) Parse(file.bytes());
//
// The view stays valid until the MappedFile is closed or destroyed. A mapped file must not shrink
// while it is open (the system would stop the program on a read past its new end), so map only
// files that are replaced by renaming a new one over them, never rewritten in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace eng {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False with `why` set ("no such file", "a folder, not a file", "larger than N bytes", the
    // system's reason) and nothing open. A file of more than maxBytes is refused.
    bool Open(const std::string& path, size_t maxBytes, std::string& why);
    void Close();

    std::span<const uint8_t> bytes() const { return {mData, mSize}; }
    bool mapped() const { return mMapped; }

private:
    const uint8_t* mData = nullptr;
    size_t mSize = 0;
    bool mMapped = false;
    std::unique_ptr<uint8_t[]> mBuffer; // when the file could not be mapped
};

} // namespace eng
