/*
 * Converts between UTF-8 bytes and code points. Decoding, validation, counting and prefix cutting
 * share one strict decoder that moves at least one byte per call, so their loops end and they
 * agree on where a code point stops. Encoding and backspace work on the bytes directly.
 */
#include "engine/render/Utf8.hpp"

namespace eng {

namespace {

// Decodes one sequence; `ok` tells whether it was well-formed.
uint32_t DecodeOne(std::string_view s, size_t& pos, bool& ok) {
    // Unsigned, because plain char may be negative and would pass the b0 < 0x80 test.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t b0 = byte(pos);
    ok = false;
    if (b0 < 0x80) {
        ++pos;
        ok = true;
        return b0;
    }
    int len;
    uint32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        // min is the smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos; // a continuation byte or 0xF8..0xFF where a sequence should start
        return Utf8::kReplacement;
    }
    // Checked before the continuation bytes are read, which would otherwise run past the end.
    if (pos + len > s.size()) {
        ++pos;
        return Utf8::kReplacement;
    }
    for (int i = 1; i < len; ++i) {
        const uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return Utf8::kReplacement;
        }
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Utf8::kReplacement;
    }
    pos += len;
    ok = true;
    return cp;
}

} // namespace

// Needs pos < text.size(), as the first byte is read unchecked.
uint32_t Utf8::Decode(std::string_view text, size_t& pos) {
    bool ok;
    return DecodeOne(text, pos, ok);
}

bool Utf8::IsValid(std::string_view text) {
    size_t pos = 0;
    bool ok = true;
    while (pos < text.size() && ok) DecodeOne(text, pos, ok);
    return ok;
}

size_t Utf8::Count(std::string_view text) {
    size_t pos = 0, n = 0;
    while (pos < text.size()) {
        Decode(text, pos);
        ++n;
    }
    return n;
}

size_t Utf8::PrefixBytes(std::string_view text, size_t maxCodePoints) {
    size_t pos = 0;
    for (size_t n = 0; n < maxCodePoints && pos < text.size(); ++n) Decode(text, pos);
    return pos;
}

void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t Utf8::AppendValid(std::string& out, std::string_view text, size_t maxCodePoints) {
    // Existing text counts towards the limit; without a limit the walk over it is saved.
    size_t have = maxCodePoints ? Count(out) : 0;
    size_t pos = 0, added = 0;
    while (pos < text.size()) {
        if (maxCodePoints && have >= maxCodePoints) break;
        const size_t start = pos;
        bool ok;
        DecodeOne(text, pos, ok);
        // pos has already moved past the broken byte, which uses up none of the limit.
        if (!ok) continue;
        out.append(text.substr(start, pos - start));
        ++have;
        ++added;
    }
    return added;
}

void Utf8::PopBack(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three of them.
    while (i > 0 && text.size() - i < 4 && (static_cast<uint8_t>(text[i]) & 0xC0) == 0x80) --i;
    // For C3 A9 the loop stops at C3, so both bytes go.
    text.resize(i);
}

} // namespace eng
