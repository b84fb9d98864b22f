#include "engine/platform/sdl/SdlTextRasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

bool Readable(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    return false;
}

} // namespace

const std::vector<std::string>& SdlTextRasterizer::DefaultFontPaths() {
    // Bold reads better at phone sizes over a busy arena; the regular cut is the fall-back.
    static const std::vector<std::string> paths = {
        "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
        "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
    };
    return paths;
}

SdlTextRasterizer::~SdlTextRasterizer() {
    Close();
}

bool SdlTextRasterizer::Open(const std::string& fontPath) {
    Close();
    std::vector<std::string> candidates;
    if (!fontPath.empty()) candidates.push_back(fontPath);
    if (const char* env = std::getenv("VANTOR_FONT"); env && *env) candidates.emplace_back(env);
    for (const std::string& p : DefaultFontPaths()) candidates.push_back(p);

    std::string chosen;
    for (const std::string& p : candidates)
        if (Readable(p)) {
            chosen = p;
            break;
        }
    if (chosen.empty()) {
        Log::Error("text: no font found (install fonts-nanum, or set VANTOR_FONT to a .ttf file)");
        return false;
    }
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
            return false;
        }
        mTtfStarted = true;
    }
    mFontPath = chosen;
    // Opening one size now reports a broken file at start rather than at the first label.
    if (!FontAt(16)) {
        Close();
        return false;
    }
    return true;
}

void SdlTextRasterizer::Close() {
    for (auto& [size, font] : mFonts)
        if (font) TTF_CloseFont(font);
    mFonts.clear();
    mFontPath.clear();
    if (mTtfStarted) {
        TTF_Quit();
        mTtfStarted = false;
    }
}

TTF_Font* SdlTextRasterizer::FontAt(int pixelSize) {
    if (mFontPath.empty() || pixelSize <= 0) return nullptr;
    auto it = mFonts.find(pixelSize);
    if (it != mFonts.end()) return it->second;
    // At SDL_ttf's 72 dpi a point is a pixel, so the size asked is the em in pixels.
    TTF_Font* font = TTF_OpenFont(mFontPath.c_str(), pixelSize);
    if (!font)
        Log::Error("text: cannot open " + mFontPath + ": " + TTF_GetError());
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    mFonts.emplace(pixelSize, font);
    return font;
}

FontMetrics SdlTextRasterizer::Metrics(int pixelSize) {
    FontMetrics m;
    TTF_Font* font = FontAt(pixelSize);
    if (!font) return m;
    m.ascent = TTF_FontAscent(font);
    m.descent = -TTF_FontDescent(font);
    m.lineHeight = TTF_FontLineSkip(font);
    return m;
}

bool SdlTextRasterizer::RasterizeGlyph(uint32_t codepoint, int pixelSize, GlyphBitmap& out) {
    TTF_Font* font = FontAt(pixelSize);
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out.advance = advance;
    out.width = out.height = out.bearingX = out.bearingY = 0;
    out.alpha.clear();

    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (!s) return true; // a blank glyph: SDL_ttf makes no surface for some of them
    if (SDL_LockSurface(s) != 0) {
        SDL_FreeSurface(s);
        return true;
    }
    // The surface is the glyph's whole line box, baseline `ascent` rows down; keep only the
    // rows and columns with coverage. Blended surfaces are ARGB8888: alpha in the top byte.
    const auto alphaAt = [s](int x, int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0 && y1 >= y0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.alpha.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.alpha[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
        // The surface's left edge sits where the glyph's ink starts (minX, or the pen when the
        // ink starts right of it), so the first inked column is x0 past that.
        out.bearingX = std::min(minX, 0) + x0;
        out.bearingY = TTF_FontAscent(font) - y0;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

} // namespace eng
