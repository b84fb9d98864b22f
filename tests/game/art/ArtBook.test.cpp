/*
 * Checks the pictures that ArtBook draws by measuring their pixels instead of comparing them with
 * stored images. The suite draws the whole set once into a shared list and indexes it by name; the
 * tests then look pictures up and reduce them to colour sums, hues or opacity masks. These figures
 * show whether sides, aircraft types, grades and button states can be told apart. Further tests
 * load the art into a texture atlas, compare threaded drawing with the shared list and, on
 * request, write a contact sheet.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "game/art/ArtBook.hpp"

namespace {

// The names the rest of the game asks for, as documented in ArtBook.hpp.
std::vector<std::string> ContractNames() {
    std::vector<std::string> n;
    // Each side has 6 types with 4 grades, named from "0_0" to "5_3", which makes 24 aircraft,
    // plus one wingman, one bullet and one laser.
    for (const char* side : {"user", "ai"}) {
        for (int t = 0; t < 6; ++t)
            for (int g = 0; g < 4; ++g)
                n.push_back(std::string("flight/") + side + "/" + std::to_string(t) + "_" +
                            std::to_string(g));
        for (const char* prefix : {"wingman/", "bullet/", "laser/"}) n.push_back(prefix + std::string(side));
    }
    // Numbered names are built by ArtBook::Frame, so the list follows the same numbering as the
    // code that draws and asks for them.
    auto frames = [&](const char* prefix, int count) {
        for (int i = 0; i < count; ++i) n.push_back(ArtBook::Frame(prefix, i));
    };
    frames("laser/fx_", 4);
    frames("laser/charge_", 6);
    frames("laser/charge_ai_", 6);
    frames("target/", 5);
    frames("fx/explode_", 8);
    frames("fx/hit_", 4);
    frames("fx/heal_", 8);
    frames("fx/dash_", 4);
    frames("fx/boom_", 8);
    frames("fx/upgrade_", 8);
    frames("ui/coin_fx_", 8);
    frames("skill/", 6);
    frames("skill_off/", 6);
    frames("grade/", 4);
    frames("rank/", 2);
    for (const char* name : {"coin",
                             "boom/area",
                             "shield/bubble",
                             "shield/bubble_ai",
                             "shield/hit",
                             "arena/tile",
                             "arena/wall",
                             "minimap/frame",
                             "minimap/user",
                             "minimap/ai",
                             "minimap/dot",
                             "minimap/crown",
                             "minimap/skull",
                             "minimap/arena",
                             "minimap/view",
                             "ui/panel",
                             "ui/frame",
                             "ui/button",
                             "ui/button_gold",
                             "ui/button_red",
                             "ui/button_grey",
                             "ui/button_round",
                             "ui/gauge_back",
                             "ui/gauge_fill",
                             "ui/white",
                             "ui/circle",
                             "ui/joystick_base",
                             "ui/joystick_knob",
                             "ui/icon_coin",
                             "ui/icon_sound_on",
                             "ui/icon_sound_off",
                             "ui/icon_back",
                             "ui/icon_close",
                             "ui/icon_lock",
                             "ui/icon_play",
                             "ui/icon_settings",
                             "ui/icon_share",
                             "ui/icon_star",
                             "ui/icon_trophy",
                             "ui/icon_help",
                             "ui/icon_control",
                             "ui/icon_map"})
        n.push_back(name);
    return n;
}

// Alpha-weighted sums over a whole picture, not averages: r, g and b grow with the visible area,
// and coverage is that area in fully opaque pixels.
struct Tones {
    double r = 0, g = 0, b = 0, coverage = 0;
};

Tones TonesOf(const ArtImage& img) {
    Tones t;
    // Four bytes make a pixel, with alpha last. A pixel with red 200 and alpha 51 adds 200 * 0.2 =
    // 40 to r and 0.2 to coverage, so colour stored under transparent pixels has no effect.
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        double a = img.rgba[i + 3] / 255.0;
        t.r += img.rgba[i] * a;
        t.g += img.rgba[i + 1] * a;
        t.b += img.rgba[i + 2] * a;
        t.coverage += a;
    }
    return t;
}

// Drawing is deterministic and takes a fraction of a second, so the suite draws once.
class ArtBookTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        sImages = new std::vector<ArtImage>();
        // The list must be complete before the index is built, because the index keeps pointers to
        // its elements and a growing vector would move them.
        ArtBook::DrawAll(*sImages);
        sByName = new std::map<std::string, const ArtImage*>();
        // A repeated name overwrites the earlier entry and leaves the map smaller than the list,
        // which is how duplicates are noticed.
        for (const ArtImage& img : *sImages) (*sByName)[img.name] = &img;
    }
    static void TearDownTestSuite() {
        delete sByName;
        delete sImages;
    }
    static const ArtImage& Get(const std::string& name) {
        // An unknown name is recorded as a failure and answered with an empty picture, so the
        // caller gets a valid reference and the remaining checks can still run.
        auto it = sByName->find(name);
        EXPECT_NE(it, sByName->end()) << name;
        // Static, because the function returns a reference that has to outlive the call.
        static const ArtImage kNone;
        return it == sByName->end() ? kNone : *it->second;
    }
    static inline std::vector<ArtImage>* sImages = nullptr;
    static inline std::map<std::string, const ArtImage*>* sByName = nullptr;
};

TEST_F(ArtBookTest, EveryContractNameIsDrawnAndVisible) {
    EXPECT_EQ(sByName->size(), sImages->size()) << "two pictures share a name";
    for (const std::string& name : ContractNames()) {
        const ArtImage& img = Get(name);
        ASSERT_GT(img.w, 0) << name;
        ASSERT_GT(img.h, 0) << name;
        ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.w) * img.h * 4) << name;
        // At least 2% of the area must be visible: a 128 by 128 picture needs more than 327 opaque
        // pixels' worth.
        EXPECT_GT(TonesOf(img).coverage, 0.02 * img.w * img.h) << name << " is (almost) empty";
    }
}

TEST_F(ArtBookTest, PicturesLeaveTransparentMarginsSoGlowsAreNotCut) {
    for (const ArtImage& img : *sImages) {
        // Meant to fill: the interface, the arena, and every picture that stretches nine-sliced.
        if (img.name.rfind("ui/", 0) == 0 || img.name.rfind("arena/", 0) == 0 || !img.border.empty())
            continue;
        int w = img.w, h = img.h;
        // Adds up the alpha of the top and bottom rows and of the left and right columns. Corners
        // count twice, which matches the 2 * (w + h) samples in the average below.
        double edge = 0;
        for (int x = 0; x < w; ++x) edge += img.rgba[x * 4 + 3] + img.rgba[((h - 1) * w + x) * 4 + 3];
        for (int y = 0; y < h; ++y) edge += img.rgba[(y * w) * 4 + 3] + img.rgba[(y * w + w - 1) * 4 + 3];
        // The limit is an average alpha of 40 out of 255, so a faint glow may reach the border
        // while a solid shape along it fails.
        EXPECT_LT(edge / (2.0 * (w + h)), 40.0) << img.name << " touches its border";
    }
}

TEST_F(ArtBookTest, SidesDifferInHue) {
    for (int num = 0; num < 24; ++num) {
        // num packs type and grade as type * 4 + grade, so 0 to 23 covers the aircraft of one
        // side.
        Tones user = TonesOf(Get(ArtBook::FlightName(true, num)));
        Tones ai = TonesOf(Get(ArtBook::FlightName(false, num)));
        // Both sums come from the same picture, so their ratio does not depend on its size or
        // coverage.
        EXPECT_GT(user.b, 1.3 * user.r) << "user aircraft " << num << " is not cyan/blue";
        EXPECT_GT(ai.r, 1.3 * ai.b) << "computer aircraft " << num << " is not red/orange";
    }
    for (const char* what : {"bullet/", "laser/", "wingman/"}) {
        Tones user = TonesOf(Get(std::string(what) + "user")), ai = TonesOf(Get(std::string(what) + "ai"));
        // These pictures need only the right channel to lead, without the margin of 1.3 asked of
        // the aircraft.
        EXPECT_GT(user.b, user.r) << what;
        EXPECT_GT(ai.r, ai.b) << what;
    }
}

// Hue in degrees (0 red, 60 yellow, 120 green, 240 blue) and saturation of a picture's average colour.
struct Hue {
    double degrees = 0, saturation = 0;
};
Hue HueOf(const ArtImage& img) {
    const Tones t = TonesOf(img);
    // Dividing by the coverage turns the sums into an average colour, so the picture must have
    // some visible pixels.
    const double r = t.r / t.coverage, g = t.g / t.coverage, b = t.b / t.coverage;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    Hue h;
    h.saturation = hi > 0 ? d / hi : 0;
    // A pure grey has no hue, and d is the divisor below, so it returns with 0 degrees and 0
    // saturation.
    if (d <= 0) return h;
    // The strongest channel picks the third of the colour circle. For r 200, g 140, b 20, d is 180
    // and (140 - 20) / 180 is 0.67, giving 40 degrees, a gold. Adding 6 before the fmod keeps reds
    // that lean to blue positive: -0.5 becomes 5.5, or 330 degrees.
    if (hi == r)
        h.degrees = 60 * std::fmod((g - b) / d + 6, 6.0);
    else if (hi == g)
        h.degrees = 60 * ((b - r) / d + 2);
    else
        h.degrees = 60 * ((r - g) / d + 4);
    return h;
}

// Red and orange say "rival", gold says "coin": a score target must read as neither.
TEST_F(ArtBookTest, TargetsWearNeitherTheRivalsRedNorTheCoinsGold) {
    const Hue coin = HueOf(Get("coin"));
    EXPECT_GT(coin.saturation, 0.6);
    // Accepts 30 to 54 degrees.
    EXPECT_NEAR(coin.degrees, 42, 12) << "coins are gold";
    const Hue rival = HueOf(Get(ArtBook::FlightName(false, 0)));
    // Red lies where the circle wraps from 360 to 0. Turning by 30 degrees first makes 330 to 30
    // one unbroken range from 0 to 60; without it, a hue of 350 would fail although it is red.
    EXPECT_LT(std::fmod(rival.degrees + 30, 360.0), 60) << "rivals are red to orange";
    for (int type = 0; type < 5; ++type) {
        const Hue t = HueOf(Get("target/" + std::to_string(type)));
        // A washed-out target (the pearl circle) reads as neither; a coloured one keeps clear of
        // every hue from magenta-red round to yellow.
        if (t.saturation < 0.25) continue;
        // Saturation was tested first because the hue of a nearly grey picture says little about
        // how it looks.
        EXPECT_TRUE(t.degrees > 75 && t.degrees < 300)
            << "target " << type << " hue " << t.degrees << " is near the rivals' red or the coins' gold";
    }
}

TEST_F(ArtBookTest, HigherGradesAddParts) {
    for (int type = 0; type < 6; ++type) {
        double previous = 0;
        for (int grade = 0; grade < 4; ++grade) {
            double coverage = TonesOf(Get(ArtBook::FlightName(true, type * 4 + grade))).coverage;
            // Coverage has to grow by more than 1% from one grade to the next. The first grade is
            // compared with 0, so it only has to be visible.
            EXPECT_GT(coverage, previous * 1.01) << "type " << type << " grade " << grade;
            previous = coverage;
        }
    }
}

TEST_F(ArtBookTest, TypesHaveTheirOwnSilhouettes) {
    // Marks the pixels with alpha above 200 in a type's grade 0 picture. The high limit keeps the
    // solid body and drops the soft glow, which would blur the outlines together.
    auto mask = [&](int type) {
        const ArtImage& img = Get(ArtBook::FlightName(true, type * 4));
        std::vector<bool> m;
        for (size_t i = 3; i < img.rgba.size(); i += 4) m.push_back(img.rgba[i] > 200);
        return m;
    };
    for (int a = 0; a < 6; ++a) {
        for (int b = a + 1; b < 6; ++b) {
            std::vector<bool> ma = mask(a), mb = mask(b);
            size_t differ = 0;
            // The masks are compared index by index, which relies on the pictures sharing one
            // size.
            for (size_t i = 0; i < ma.size(); ++i) differ += ma[i] != mb[i];
            // 900 differing pixels equal a patch of 30 by 30.
            EXPECT_GT(differ, 900u) << "types " << a << " and " << b << " look alike";
        }
    }
}

TEST_F(ArtBookTest, CoolingSkillButtonsAreGreyAndDarker) {
    for (int s = 0; s < 6; ++s) {
        Tones on = TonesOf(Get(ArtBook::Frame("skill/", s))),
              off = TonesOf(Get(ArtBook::Frame("skill_off/", s)));
        // The distance between the strongest and weakest channel is near 0 for grey and large for
        // a vivid colour.
        auto spread = [](const Tones& t) { return std::max({t.r, t.g, t.b}) - std::min({t.r, t.g, t.b}); };
        EXPECT_LT(off.r + off.g + off.b, 0.75 * (on.r + on.g + on.b)) << s;
        EXPECT_LT(spread(off), 0.5 * spread(on)) << s;
    }
}

TEST_F(ArtBookTest, ArenaTileRepeatsSeamlessly) {
    const ArtImage& tile = Get("arena/tile");
    // Opposite borders match, so repeated tiles draw continuous grid lines.
    for (int i = 0; i < tile.w; ++i) {
        for (int ch = 0; ch < 4; ++ch) {
            // Top row against bottom row, at column i.
            ASSERT_EQ(tile.rgba[i * 4 + ch], tile.rgba[((tile.h - 1) * tile.w + i) * 4 + ch]);
            // Left column against right column. Here i serves as the row, so the check relies on a
            // square tile.
            ASSERT_EQ(tile.rgba[(i * tile.w) * 4 + ch], tile.rgba[(i * tile.w + tile.w - 1) * 4 + ch]);
        }
    }
    EXPECT_EQ(tile.rgba[(60 * tile.w + 30) * 4 + 3], 255); // the floor is opaque
}

TEST(ArtBookAtlasTest, LoadIntoGivesSpritesWithScaleAndPivot) {
    // The headless device lets the atlas be filled without a window or a graphics card.
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device);
    std::unordered_map<std::string, eng::Sprite> sprites = ArtBook::LoadInto(atlas);
    for (const std::string& name : ContractNames()) {
        auto it = sprites.find(name);
        ASSERT_NE(it, sprites.end()) << name;
        EXPECT_TRUE(it->second.valid()) << name;
    }
    const eng::Sprite& flight = sprites.at("flight/user/0_0");
    EXPECT_FLOAT_EQ(flight.pixelsPerUnit, kArtWorldPixelsPerUnit);
    // The picture is 128 pixels high, and the scale turns pixels into world units.
    EXPECT_FLOAT_EQ(flight.worldSize().y, 128 / kArtWorldPixelsPerUnit);
    EXPECT_EQ(flight.pivot, eng::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprites.at("laser/ai").worldSize().x, 0.5f);
    EXPECT_FLOAT_EQ(sprites.at("ui/panel").pixelsPerUnit, kArtUiPixelsPerUnit);
    EXPECT_LE(atlas.pageCount(), 2u);
}

// VANTOR_ART_SHEET=sheet.png writes every picture onto one contact sheet, on the arena's colour.
TEST_F(ArtBookTest, WritesAContactSheetWhenAsked) {
    const char* path = std::getenv("VANTOR_ART_SHEET");
    // An unset variable and an empty one both skip the test, so ordinary runs write no file.
    if (!path || !*path) GTEST_SKIP() << "set VANTOR_ART_SHEET=file.png to write the contact sheet";
    const int width = 2048, gap = 6;
    struct Placed {
        const ArtImage* img;
        int x, y;
    };
    // Positions are settled before any pixel is copied, because the sheet's height is known only
    // once the last row is filled.
    std::vector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    std::string group;
    std::vector<const ArtImage*> order;
    for (const ArtImage& img : *sImages) order.push_back(&img);
    // The group is the part of the name before the slash. For a name without one, such as "coin",
    // find gives npos and substr returns the whole name, so it forms a group of its own.
    auto groupOf = [](const ArtImage* i) { return i->name.substr(0, i->name.find('/')); };
    // A stable sort gathers the groups and keeps the drawing order inside them, so animation
    // frames stay in sequence.
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return groupOf(a) < groupOf(b); });
    for (const ArtImage* pimg : order) {
        const ArtImage& img = *pimg;
        std::string g = img.name.substr(0, img.name.find('/'));
        // A row ends when the next picture would not fit or when the group changes. At x = 1900 a
        // picture 256 wide needs 1900 + 256 + 6 = 2162, more than 2048, so it moves down. The x >
        // gap test keeps a group change from leaving an empty row when the current one holds
        // nothing yet.
        if (x + img.w + gap > width || (g != group && x > gap)) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        group = g;
        placed.push_back({&img, x, y});
        x += img.w + gap;
        // The tallest picture sets the row's height, so the next row clears it.
        rowHeight = std::max(rowHeight, img.h);
    }
    const int height = y + rowHeight + gap;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = 14, sheet[i + 1] = 26, sheet[i + 2] = 51, sheet[i + 3] = 255;
    }
    for (const Placed& p : placed) {
        for (int j = 0; j < p.img->h; ++j) {
            for (int i = 0; i < p.img->w; ++i) {
                const uint8_t* s = &p.img->rgba[(static_cast<size_t>(j) * p.img->w + i) * 4];
                uint8_t* d = &sheet[(static_cast<size_t>(p.y + j) * width + p.x + i) * 4];
                // Blends the picture over the background by its alpha: white at alpha 51 over 14
                // gives (255 * 51 + 14 * 204) / 255 = 62. The sheet's own alpha is left at 255, so
                // the result stays opaque.
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = static_cast<uint8_t>((s[ch] * s[3] + d[ch] * (255 - s[3])) / 255);
            }
        }
    }
    ASSERT_TRUE(eng::PngWriter::Write(path, width, height, sheet.data()));
}

} // namespace

// Drawing on several threads must give the very pictures of one thread, in the same order: the
// atlas packs them in that order, so any difference would move every sprite.
TEST_F(ArtBookTest, DrawingOnSeveralThreadsGivesTheSamePicturesInTheSameOrder) {
    const std::vector<ArtImage> parallel = ArtBook::DrawAllParallel();
    // Stops here on a difference in length, because the loop reads both lists by the same index.
    ASSERT_EQ(parallel.size(), sImages->size());
    for (size_t i = 0; i < parallel.size(); ++i) {
        const ArtImage& a = parallel[i];
        const ArtImage& b = (*sImages)[i];
        EXPECT_EQ(a.name, b.name);
        // Pivot and scale are compared along with the pixels, since they decide where and how
        // large a sprite appears.
        EXPECT_TRUE(a.w == b.w && a.h == b.h && a.rgba == b.rgba && a.pivotX == b.pivotX &&
                    a.pivotY == b.pivotY && a.pixelsPerUnit == b.pixelsPerUnit)
            << a.name;
    }
}
