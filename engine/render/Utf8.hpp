// UTF-8 helpers for text the engine draws or the player types: decoding with a replacement for
// broken bytes, validation, counting and cutting on code point boundaries, encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Utf8 {
public:
    static constexpr uint32_t kReplacement = 0xFFFD;

    // Decodes the code point starting at `pos` and moves `pos` past it. A broken sequence
    // (stray continuation byte, truncated or overlong form, surrogate, beyond U+10FFFF) yields
    // kReplacement and skips one byte only, so the next valid character is still found.
    static uint32_t Decode(std::string_view text, size_t& pos);
    // True when the whole text is well-formed UTF-8.
    static bool IsValid(std::string_view text);
    // Number of code points (broken bytes count one each).
    static size_t Count(std::string_view text);
    // Byte length of the first `maxCodePoints` code points; never ends inside a sequence.
    static size_t PrefixBytes(std::string_view text, size_t maxCodePoints);
    static std::string_view Truncate(std::string_view text, size_t maxCodePoints) {
        return text.substr(0, PrefixBytes(text, maxCodePoints));
    }
    // Appends the encoding of `codepoint` (invalid values append U+FFFD).
    static void Append(std::string& out, uint32_t codepoint);
    // Appends `text` with broken sequences dropped, stopping before `out` would hold more than
    // `maxCodePoints` code points (0 means no limit). Returns the code points appended.
    static size_t AppendValid(std::string& out, std::string_view text, size_t maxCodePoints = 0);
    // Removes the last code point of a valid string (what backspace does).
    static void PopBack(std::string& text);
};

} // namespace eng
