/*
 * Runs raw byte strings through the eng::Utf8 functions and compares the results with hand-written
 * code points and bytes. Decoding is checked by a table that also holds damaged input, and
 * validity and counting are checked on the same rows so that the three must agree. The editing
 * functions are then checked to change a string by whole code points, leaving valid text behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.hpp"

using eng::Utf8;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<uint32_t> codepoints;
    bool valid;
};

// Decode moves pos itself; it must advance on broken bytes too, or this loop would never end.
std::vector<uint32_t> DecodeAll(std::string_view s) {
    std::vector<uint32_t> out;
    size_t pos = 0;
    while (pos < s.size()) out.push_back(Utf8::Decode(s, pos));
    return out;
}

} // namespace

TEST(Utf8Test, DecodeAndValidateTable) {
    // Each byte of a broken sequence yields its own replacement: ED A0 80 gives three, and E2 82
    // before an A gives two and then the A.
    constexpr uint32_t R = Utf8::kReplacement;
    const DecodeCase cases[] = {
        {"ascii", "Ace", {'A', 'c', 'e'}, true},
        {"korean", "\xED\x95\x9C\xEA\xB8\x80", {0xD55C, 0xAE00}, true}, // 한글
        {"two-byte", "\xC3\xA9", {0xE9}, true},
        {"four-byte", "\xF0\x9F\x9A\x80", {0x1F680}, true},
        {"stray continuation",
         "a\x80"
         "b",
         {'a', R, 'b'},
         false},
        {"truncated at end", "\xED\x95", {R, R}, false},
        {"truncated before ascii",
         "\xE2\x82"
         "A",
         {R, R, 'A'},
         false},
        {"overlong slash", "\xC0\xAF", {R, R}, false},
        {"surrogate", "\xED\xA0\x80", {R, R, R}, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}, false},
        {"0xFF byte",
         "\xFF"
         "x",
         {R, 'x'},
         false},
        {"empty", "", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeAll(c.bytes), c.codepoints);
        EXPECT_EQ(Utf8::IsValid(c.bytes), c.valid);
        // Replacements count as code points here, so "\xC0\xAF" counts as 2.
        EXPECT_EQ(Utf8::Count(c.bytes), c.codepoints.size());
    }
}

TEST(Utf8Test, TruncateCutsOnCodePointBoundaries) {
    const std::string name = "\xEB\xB9\x84\xED\x96\x89\xEA\xB8\xB0"
                             "Ace"; // 비행기Ace
    EXPECT_EQ(Utf8::Truncate(name, 0), "");
    EXPECT_EQ(Utf8::Truncate(name, 1), "\xEB\xB9\x84");
    EXPECT_EQ(Utf8::Truncate(name, 4), "\xEB\xB9\x84\xED\x96\x89\xEA\xB8\xB0"
                                       "A");
    EXPECT_EQ(Utf8::Truncate(name, 100), name);
    for (size_t n = 0; n <= 6; ++n) EXPECT_TRUE(Utf8::IsValid(Utf8::Truncate(name, n))) << n;
}

TEST(Utf8Test, AppendValidDropsBrokenBytesAndHonoursTheLimit) {
    std::string s = "\xED\x95\x9C"; // 한
    // The limit covers the whole string in code points, not just the added part: one already
    // present plus two makes 3. The dropped FF uses up none of it.
    EXPECT_EQ(Utf8::AppendValid(s,
                                "a\xFF\xEA\xB8\x80"
                                "bc",
                                3),
              2u); // a, 글 fit; b, c do not
    EXPECT_EQ(s, "\xED\x95\x9C"
                 "a\xEA\xB8\x80");
    EXPECT_TRUE(Utf8::IsValid(s));
    std::string t;
    EXPECT_EQ(Utf8::AppendValid(t, "\xE2\x82"), 0u) << "a truncated sequence adds nothing";
    EXPECT_TRUE(t.empty());
}

TEST(Utf8Test, PopBackRemovesWholeCodePointsAndAppendEncodes) {
    std::string s;
    for (uint32_t cp : {0x41u, 0xE9u, 0xD55Cu, 0x1F680u}) Utf8::Append(s, cp);
    EXPECT_EQ(s, "A\xC3\xA9\xED\x95\x9C\xF0\x9F\x9A\x80");
    // Sizes in bytes: 1 + 2 + 3 + 4 makes 10, and each pop takes the last code point, leaving 6,
    // 3, 1 and 0.
    const size_t sizes[] = {6, 3, 1, 0};
    for (size_t expected : sizes) {
        Utf8::PopBack(s);
        EXPECT_EQ(s.size(), expected);
        EXPECT_TRUE(Utf8::IsValid(s));
    }
    Utf8::PopBack(s); // empty stays empty
    EXPECT_TRUE(s.empty());
    Utf8::Append(s, 0xD800); // a lone surrogate is not encodable
    EXPECT_EQ(s, "\xEF\xBF\xBD");
}
