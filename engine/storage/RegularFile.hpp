// Reads a whole file that must be a plain regular file of bounded size. A named pipe, a device or a
// folder in a data file's place is refused before it can hang or flood the reader.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class RegularFile {
public:
    enum class Result {
        Read,       // `text` holds the whole file
        Missing,    // nothing by that name
        CannotOpen, // `why`: the system's reason
        NotRegular, // `why`: what it is instead ("a named pipe")
        TooLarge,   // more than maxBytes bytes, whatever the file system claims its size is
        ReadError,  // `why`: the system's reason
    };
    static Result Read(const std::string& path, size_t maxBytes, std::string& text, std::string& why);
};

} // namespace eng
