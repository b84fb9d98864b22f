// The colour-blind-safe palette seen as its players see it: each kind of colour blindness
// simulated at full strength, the meaning colours must stay apart, and the sides must differ in
// brightness and in the marks on their wings, not only in hue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/art/ArtPalette.hpp"

namespace {

using Vec = std::array<double, 3>;
using Mat = std::array<Vec, 3>;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
Vec LinearRgb(uint32_t rgb) {
    return {Linear(((rgb >> 16) & 0xFF) / 255.0), Linear(((rgb >> 8) & 0xFF) / 255.0),
            Linear((rgb & 0xFF) / 255.0)};
}
Vec LinearRgb(eng::Color c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}
Vec Apply(const Mat& m, const Vec& v) {
    Vec out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    for (double& x : out) x = std::clamp(x, 0.0, 1.0);
    return out;
}
// CIE L*a*b* of a linear sRGB colour (D65).
Vec Lab(const Vec& c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double Distance(const Vec& a, const Vec& b) {
    const Vec la = Lab(a), lb = Lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}
double Luminance(const Vec& c) {
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// Full-strength dichromacy in linear RGB (Machado, Oliveira and Fernandes, 2009), and normal sight.
struct Sight {
    const char* name;
    Mat m;
};
const Sight kSights[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

TEST(ColorBlindPalette, TheSidesCoinsAndTargetsStayApartForEveryKindOfSight) {
    const ArtPalette p = ArtPalette::ColorBlindSafe();
    const Vec user = LinearRgb(p.user.main), rival = LinearRgb(p.rival.main), coin = LinearRgb(p.coin);
    const Vec hpUser = LinearRgb(p.hpUser), hpRival = LinearRgb(p.hpRival);
    const Vec mapUser = LinearRgb(p.mapUser), mapRival = LinearRgb(p.mapRival);
    constexpr double kApart = 25; // ΔE*ab: clearly different at a glance
    for (const Sight& s : kSights) {
        SCOPED_TRACE(s.name);
        auto seen = [&](const Vec& c) { return Apply(s.m, c); };
        EXPECT_GT(Distance(seen(user), seen(rival)), kApart) << "the two sides";
        EXPECT_GT(Distance(seen(rival), seen(coin)), kApart) << "a rival and a coin";
        EXPECT_GT(Distance(seen(user), seen(coin)), kApart) << "the player and a coin";
        EXPECT_GT(Distance(seen(hpUser), seen(hpRival)), kApart) << "the hit-point bars";
        EXPECT_GT(Distance(seen(mapUser), seen(mapRival)), kApart) << "the minimap markers";
        for (uint32_t t : p.target) {
            EXPECT_GT(Distance(seen(LinearRgb(t)), seen(rival)), kApart)
                << "a target and a rival " << std::hex << t;
            EXPECT_GT(Distance(seen(LinearRgb(t)), seen(coin)), kApart)
                << "a target and a coin " << std::hex << t;
        }
    }
}

TEST(ColorBlindPalette, TheSidesDifferInBrightnessAndMarksAsWellAsHue) {
    const ArtPalette p = ArtPalette::ColorBlindSafe();
    // Light against dark: at least twice the luminance, whatever the eye makes of the hue.
    for (const Sight& s : kSights) {
        SCOPED_TRACE(s.name);
        EXPECT_GT(Luminance(Apply(s.m, LinearRgb(p.user.main))),
                  2 * Luminance(Apply(s.m, LinearRgb(p.rival.main))));
    }
    EXPECT_TRUE(p.rival.wingBands);
    EXPECT_FALSE(p.user.wingBands);
    EXPECT_TRUE(p.colorBlindSafe);
    EXPECT_FALSE(ArtPalette::Standard().colorBlindSafe);
    EXPECT_FALSE(ArtPalette::Standard().rival.wingBands) << "the usual look is unchanged";
}

TEST(ColorBlindPalette, TheStandardPaletteIsWhyItExists) {
    // Under deuteranopia the standard rival red and its lime target drift together.
    const ArtPalette p = ArtPalette::Standard();
    const Mat& deutan = kSights[2].m;
    const double apart =
        Distance(Apply(deutan, LinearRgb(p.rival.main)), Apply(deutan, LinearRgb(p.target[0])));
    const double normal = Distance(LinearRgb(p.rival.main), LinearRgb(p.target[0]));
    EXPECT_LT(apart, normal * 0.6);
}

} // namespace
