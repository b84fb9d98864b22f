// The shortest decimal text that reads back as the same float or double ("0.1", not
// "0.100000001"), in std::to_chars's form, for files people read and for messages. Libraries
// without a floating-point to_chars (the libc++ of Debian's emscripten) get the same text from
// printf's digits.
#pragma once

#include <string>

namespace eng {

class FloatText {
public:
    // Room for any float or double in the shortest form, with its sign, exponent and the
    // terminating zero.
    static constexpr int kMaxChars = 32;

    // Writes the text and a terminating zero into `out` (at least kMaxChars); returns its length.
    static int Write(char* out, float value);
    static int Write(char* out, double value);
    static std::string Shortest(float value);
    static std::string Shortest(double value);

    // The printf way on its own, whatever the library has, so that it can be held against
    // to_chars where both exist.
    static int WriteByPrintf(char* out, float value);
    static int WriteByPrintf(char* out, double value);
};

} // namespace eng
