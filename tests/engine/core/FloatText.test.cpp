/*
 * Checks that floating-point numbers are turned into the shortest text that still names them. A
 * table fixes the expected form of chosen values, and a shared template then compares the
 * printf-based writer with std::to_chars over random floats and doubles. Where the library lacks
 * that function, the comparison is skipped.
 */
#include "engine/core/FloatText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

using eng::FloatText;

template <class T> std::string ByPrintf(T v) {
    char buf[FloatText::kMaxChars];
    const int n = FloatText::WriteByPrintf(buf, v);
    // The returned length leaves out the terminating zero, which the writer must have put in for
    // strlen to agree.
    EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
    return buf;
}

TEST(FloatText, ShortestTextInEitherForm) {
    const std::pair<float, const char*> table[] = {
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {100.0f, "100"},
        {1.5e-7f, "1.5e-07"},
        {0.00125f, "0.00125"},
        {-2.75f, "-2.75"},
        {1e10f, "1e+10"},
        {123456792.0f, "123456792" /* of equally short texts, the exact one */},
        {3.4028235e38f, "3.4028235e+38"},
        {1.4e-45f, "1e-45"},
        {16777216.0f, "16777216"},
    };
    for (const auto& [value, text] : table) {
        EXPECT_EQ(FloatText::Shortest(value), text) << text;
    }
    EXPECT_EQ(ByPrintf(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(ByPrintf(-std::numeric_limits<float>::infinity()), "-inf");
}

// The printf way is what builds without a floating-point to_chars use; it must give the very
// same text, for floats and doubles alike.
template <class T, class Bits> void HoldAgainstToChars(Bits (*draw)(std::mt19937_64&)) {
#if defined(__cpp_lib_to_chars)
    std::mt19937_64 gen(7);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        // Random bits reach the whole range of exponents, very small numbers included; the
        // infinities and NaNs among them are skipped below.
        const Bits bits = draw(gen);
        T v;
        std::memcpy(&v, &bits, sizeof v);
        // Odd rounds use a ratio of small whole numbers instead, such as 3 / 8, because random
        // bits seldom give numbers of everyday size.
        if (i % 2) v = static_cast<T>(gen() % 200000) / static_cast<T>(1 + gen() % 1000);
        if (!std::isfinite(v)) continue;
        char expected[FloatText::kMaxChars];
        *std::to_chars(expected, expected + sizeof expected - 1, v).ptr = '\0';
        const std::string got = ByPrintf(v);
        if (got != expected) {
            ++mismatches;
            ADD_FAILURE() << "printf way says " << got << ", to_chars " << expected;
        }
    }
#else
    (void)draw;
    GTEST_SKIP() << "no floating-point to_chars in this library";
#endif
}

TEST(FloatText, PrintfWayMatchesToCharsOverManyFloats) {
    HoldAgainstToChars<float, uint32_t>([](std::mt19937_64& g) { return static_cast<uint32_t>(g()); });
}

TEST(FloatText, PrintfWayMatchesToCharsOverManyDoubles) {
    HoldAgainstToChars<double, uint64_t>([](std::mt19937_64& g) { return static_cast<uint64_t>(g()); });
    EXPECT_EQ(FloatText::Shortest(0.1), "0.1");
    EXPECT_EQ(FloatText::Shortest(1e100), "1e+100");
    // This is 2^53 + 1, which a double cannot hold: the literal itself rounds to the even
    // neighbour 2^53, ending in 992.
    EXPECT_EQ(ByPrintf(9007199254740993.0), "9007199254740992");
}

} // namespace
