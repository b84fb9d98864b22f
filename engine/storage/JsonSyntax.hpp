// Where and why a text stops being JSON, in the parser's own words, without exceptions. Used by
// every loader that must name the place of a damaged file in its one message.
#pragma once

#include <string>
#include <string_view>

namespace eng {

class JsonSyntax {
public:
    // "parse error at line 3, column 5: ..." for a text that is not JSON (the library's tag removed).
    static std::string Describe(std::string_view text);
};

} // namespace eng
