// Where and why a text stops being JSON, in the parser's own words, without exceptions. Used by
// every loader that must name the place of a damaged file in its one message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonSyntax {
public:
    // "parse error at line 3, column 5: ..." for a text that is not JSON (the library's tag removed).
    static std::string Describe(std::string_view text);
    // Paths ("FlightStats[2].MaxHP") of keys that an object of a valid JSON text states more than
    // once, in reading order, at most `limit` of them. A JSON parser keeps the last one silently.
    static std::vector<std::string> DuplicateKeys(std::string_view text, size_t limit = 8);
    // A text as it may appear in a one-line message: escaped as in JSON (no control characters,
    // ASCII only, bytes that are not UTF-8 replaced) and cut after `maxBytes` bytes with "...".
    static std::string Escape(std::string_view text, size_t maxBytes = 60);
};

} // namespace eng
