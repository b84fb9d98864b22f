// The name of a type as written in code ("GameManager", "eng::Camera"), known at compile time, for
// messages that must say which type they are about.
#pragma once

#include <string_view>

namespace eng {

template <class T> constexpr std::string_view TypeName() {
    // GCC: "... [with T = Name; std::string_view = ...]"; Clang: "... [T = Name]".
    std::string_view f = __PRETTY_FUNCTION__;
    const size_t start = f.find("T = ") + 4;
    const size_t end = f.find_first_of(";]", start);
    return f.substr(start, end - start);
}

} // namespace eng
