// Glyph bitmaps and font metrics from SDL2_ttf with the Nanum Gothic fonts, which cover Hangul
// and Latin. One font object per pixel size; the glyph cache above asks for few sizes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/TextRasterizer.hpp"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer() = default;
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // Starts SDL2_ttf and picks the first readable font: `fontPath` if given, then $VANTOR_FONT,
    // then the Nanum Gothic files. False, with one log line, when there is none.
    bool Open(const std::string& fontPath = {});
    void Close();
    bool isOpen() const { return !mFontPath.empty(); }
    const std::string& fontPath() const { return mFontPath; }

    // False when the font has no such glyph (or is not open); blanks succeed with no bitmap.
    bool RasterizeGlyph(uint32_t codepoint, int pixelSize, GlyphBitmap& out) override;
    FontMetrics Metrics(int pixelSize) override;

    // The default font files, in order of preference.
    static const std::vector<std::string>& DefaultFontPaths();

private:
    TTF_Font* FontAt(int pixelSize);

    std::string mFontPath;
    std::unordered_map<int, TTF_Font*> mFonts;
    bool mTtfStarted = false;
};

} // namespace eng
