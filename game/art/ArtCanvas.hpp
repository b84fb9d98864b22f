// A small anti-aliased software rasteriser in the manner of an HTML canvas: paths of lines and
// curves filled with non-zero winding and exact area coverage, thick round-joined strokes, solid
// and gradient paints, blur for glows and shadows. The art of the game is drawn with it at start.
//
// Coordinates are pixels with the origin at the top-left corner and y growing downwards; pixel
// (i, j) covers the square [i, i+1) x [j, j+1). Pixels are kept as premultiplied floats so that
// blurs and layers compose without dark fringes; ToRgba8 hands out straight (not premultiplied)
// alpha, rows top to bottom.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.hpp"

struct ArtGradientStop {
    float offset = 0; // 0..1 along the gradient
    eng::Color color;
};

// What a fill or stroke is painted with. Gradient geometry is given in the user space that is
// current when the paint is used.
struct ArtPaint {
    enum class Kind { Solid, Linear, Radial };
    static constexpr int kMaxStops = 8;

    Kind kind = Kind::Solid;
    eng::Color color;
    eng::Vec2 p0, p1; // linear: from p0 to p1; radial: centre p0
    float radius = 1; // radial
    std::array<ArtGradientStop, kMaxStops> stops{};
    int stopCount = 0;

    static ArtPaint Solid(eng::Color c);
    static ArtPaint Linear(eng::Vec2 from, eng::Vec2 to, std::initializer_list<ArtGradientStop> stops);
    static ArtPaint Radial(eng::Vec2 centre, float radius, std::initializer_list<ArtGradientStop> stops);
};

// 2D affine transform: (x, y) -> (a x + c y + e, b x + d y + f).
struct ArtTransform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    eng::Vec2 Apply(eng::Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    ArtTransform operator*(const ArtTransform& o) const; // this after o
    ArtTransform Inverse() const;
    float Scale() const; // mean linear scale, for curve flattening and stroke widths
};

class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Transform stack, as in a canvas: later calls act first on the coordinates given.
    void Save();
    void Restore();
    void Translate(float x, float y);
    void Rotate(float degrees); // clockwise on screen for positive angles (y grows downwards)
    void Scale(float sx, float sy);
    void ResetTransform();
    const ArtTransform& transform() const { return mTransform; }

    // Opacity applied to every fill, stroke and layer drawn; 1 by default, saved with the transform.
    void SetGlobalAlpha(float alpha) { mGlobalAlpha = alpha; }

    // Path building. Every contour is closed when filled; strokes close only ClosePath'd ones.
    void BeginPath();
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void QuadTo(float cx, float cy, float x, float y);
    void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    void ClosePath();
    // Arc from angle a0 to a1 in degrees (0 along +x, growing clockwise on screen), joined to the path.
    void Arc(float cx, float cy, float r, float a0Deg, float a1Deg);
    // Whole shapes as new closed contours.
    void Circle(float cx, float cy, float r);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Rect(float x, float y, float w, float h);
    void RoundRect(float x, float y, float w, float h, float r);
    void Polygon(const eng::Vec2* points, int count);
    void Polygon(std::initializer_list<eng::Vec2> points);
    void Polygon(const std::vector<eng::Vec2>& points) {
        Polygon(points.data(), static_cast<int>(points.size()));
    }
    // n corners on a circle of radius r, the first at rotDeg.
    void RegularPolygon(float cx, float cy, float r, int n, float rotDeg);

    // Makes the last contour wind against the path's first one: inside that shape it cuts a hole.
    void MakeLastContourHole();

    void Fill(const ArtPaint& paint);
    void Fill(eng::Color c) { Fill(ArtPaint::Solid(c)); }
    // A stroke of the given width (user units) with round joins and caps.
    void Stroke(const ArtPaint& paint, float width);
    void Stroke(eng::Color c, float width) { Stroke(ArtPaint::Solid(c), width); }

    // Whole-canvas operations.
    void Clear();
    // Gaussian-like blur (three box passes) of about the given radius in pixels.
    void Blur(float radius);
    // Draws another canvas of any size over this one at an integer offset (source-over).
    void DrawCanvas(const ArtCanvas& src, int dx = 0, int dy = 0, float opacity = 1);
    // Draws the coverage of another canvas painted in one colour: shadows, outlines, glows.
    void DrawSilhouette(const ArtCanvas& src, eng::Color color, int dx = 0, int dy = 0);
    // The same, blurred: soft shadows under a picture and glows around it.
    void DrawBlurredSilhouette(const ArtCanvas& src, eng::Color color, int dx, int dy, float blurRadius);
    // Multiplies every pixel's colour (not its alpha) by a tint; used to grey out pictures.
    void Desaturate(float amount, float darken);

    // Straight-alpha pixel of the canvas, for tests and checks.
    eng::Color Pixel(int x, int y) const;
    float Alpha(int x, int y) const { return mPixels[(y * mWidth + x) * 4 + 3]; }
    // Straight-alpha rgba8, rows top to bottom.
    std::vector<uint8_t> ToRgba8() const;

private:
    struct Contour {
        std::vector<eng::Vec2> points; // device space
        bool closed = false;
    };
    struct SavedState {
        ArtTransform transform;
        float globalAlpha;
    };

    eng::Vec2 Device(float x, float y) const { return mTransform.Apply({x, y}); }
    Contour& CurrentContour();
    float CurveSegments(float deviceLength) const;
    void AddEdge(eng::Vec2 p0, eng::Vec2 p1);
    void AddEdgeClipped(eng::Vec2 p0, eng::Vec2 p1);
    void AccumulateRowPiece(int row, float x0, float y0, float x1, float y1);
    void BeginCoverage();
    void AddContourEdges(const Contour& c);
    // Turns the accumulated areas into coverage in mMask (kept as the larger of both when
    // `keepMax`) and clears them; returns false when nothing was touched.
    void ResolveCoverage(bool keepMax);
    void CompositeMask(const ArtPaint& paint);

    int mWidth, mHeight;
    std::vector<float> mPixels;      // premultiplied rgba
    std::vector<float> mCells;       // signed area per cell, (width + 2) per row
    std::vector<float> mMask;        // coverage 0..1 of the shape being painted
    int mDirtyY0 = 0, mDirtyY1 = -1; // rows with accumulated areas
    float mDirtyX0 = 0, mDirtyX1 = 0;
    int mMaskX0 = 1 << 30, mMaskX1 = -1, mMaskY0 = 1 << 30, mMaskY1 = -1; // pixels of mMask in use
    std::vector<Contour> mPath;
    ArtTransform mTransform;
    float mGlobalAlpha = 1;
    std::vector<SavedState> mStack;
};
