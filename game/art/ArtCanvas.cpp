/*
 * Draws antialiased vector shapes into a float RGBA buffer whose colours are premultiplied by
 * alpha. Path calls store their points already transformed to pixels, so a later transform change
 * moves only what is added after it. Fill and Stroke turn the stored contours into edges, add each
 * edge's signed area to mCells, sum the rows into mMask and blend the paint through that mask,
 * emptying both buffers for the next shape. The path outlives both calls, so the same outline can
 * be filled and then stroked until BeginPath drops it. Blur, desaturation and canvas-on-canvas
 * drawing work on the finished pixels, and ToRgba8 undoes the premultiplying at the end.
 */
#include "game/art/ArtCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace {

using eng::Vec2;

// A colour already multiplied by its alpha, the same form mPixels holds, so blending uses one
// formula for all four channels.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

Premul Premultiply(eng::Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Integral of the ramp clamp(s, 0, 1) from -inf to s: the area of a pixel row left of an edge.
float RampIntegral(float s) {
    // The three pieces meet without a jump: at s = 1 both the parabola and the straight part give
    // 0.5.
    if (s <= 0) return 0;
    if (s < 1) return 0.5f * s * s;
    return s - 0.5f;
}

// Shoelace formula over the closed outline; the modulo joins the last point to the first. The sign
// gives the direction of travel: (0,0), (1,0), (1,1), (0,1) yields +1, and the same points
// reversed yield -1.
float SignedArea(const std::vector<Vec2>& pts) {
    float area = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const Vec2& p = pts[i];
        const Vec2& q = pts[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return 0.5f * area;
}

int CircleSegments(float r) {
    if (r <= 0.25f) return 8;
    // Keeps the chord within 0.05 px of the true circle.
    float step = std::acos(std::max(-1.0f, 1.0f - 0.05f / r));
    // For r = 10 the step is acos(0.995), about 0.1 rad, which gives 63 segments. The cap of 256
    // bounds the work for huge circles.
    return std::clamp(static_cast<int>(std::ceil(2.0f * eng::kPi / step)), 8, 256);
}

} // namespace

ArtPaint ArtPaint::Solid(eng::Color c) {
    ArtPaint p;
    p.kind = Kind::Solid;
    p.color = c;
    return p;
}

// Stops are kept in the order given, and CompositeMask searches them from the front, so offsets
// must ascend. Stops past kMaxStops are dropped.
ArtPaint ArtPaint::Linear(Vec2 from, Vec2 to, std::initializer_list<ArtGradientStop> stops) {
    ArtPaint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    for (const ArtGradientStop& s : stops) {
        if (p.stopCount == kMaxStops) break;
        p.stops[p.stopCount++] = s;
    }
    return p;
}

// Borrows Linear to copy the stops, then changes the kind. The floor on the radius keeps the
// division by it in CompositeMask finite.
ArtPaint ArtPaint::Radial(Vec2 centre, float radius, std::initializer_list<ArtGradientStop> stops) {
    ArtPaint p = Linear(centre, centre, stops);
    p.kind = Kind::Radial;
    p.radius = std::max(radius, 1e-4f);
    return p;
}

// The right-hand operand acts first: (A * B) applied to a point is A applied to B's result. The
// canvas relies on this when it appends a new step on the right.
ArtTransform ArtTransform::operator*(const ArtTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
}

ArtTransform ArtTransform::Inverse() const {
    float det = a * d - b * c;
    // A collapsed transform, such as one scaled to zero, cannot be inverted; the default transform
    // stands in, the one ResetTransform sets.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    ArtTransform r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The offset is carried through the inverted linear part and negated, so that the result sends
    // (e, f) back to the origin.
    r.e = -(r.a * e + r.c * f);
    r.f = -(r.b * e + r.d * f);
    return r;
}

// Square root of the area factor, an average of the two axes: scaling by 2 and 8 gives 4. It turns
// user lengths into pixels for stroke widths and circle segment counts.
float ArtTransform::Scale() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

// Each row of mCells has two columns more than the canvas, because an edge lying on the right
// border writes to columns mWidth and mWidth + 1. The buffers are sized from mWidth and mHeight,
// so those two must be declared ahead of them.
ArtCanvas::ArtCanvas(int width, int height)
    : mWidth(std::max(width, 1)), mHeight(std::max(height, 1)),
      mPixels(static_cast<size_t>(mWidth) * mHeight * 4, 0.0f),
      mCells(static_cast<size_t>(mWidth + 2) * mHeight, 0.0f),
      mMask(static_cast<size_t>(mWidth) * mHeight, 0.0f) {}

// Only the transform and the global alpha are saved; the path and the pixels are not.
void ArtCanvas::Save() {
    mStack.push_back({mTransform, mGlobalAlpha});
}

// A call without a matching Save changes nothing.
void ArtCanvas::Restore() {
    if (mStack.empty()) return;
    mTransform = mStack.back().transform;
    mGlobalAlpha = mStack.back().globalAlpha;
    mStack.pop_back();
}

// Multiplying on the right makes the new step act on a point before the earlier ones. After
// Translate(10, 0) and Scale(2, 2), the point (1, 0) lands on (12, 0).
void ArtCanvas::Translate(float x, float y) {
    mTransform = mTransform * ArtTransform{1, 0, 0, 1, x, y};
}

// Positive angles turn the x axis towards the y axis: 90 degrees takes (1, 0) to (0, 1).
void ArtCanvas::Rotate(float degrees) {
    float s = std::sin(degrees * eng::kDeg2Rad), c = std::cos(degrees * eng::kDeg2Rad);
    mTransform = mTransform * ArtTransform{c, s, -s, c, 0, 0};
}

void ArtCanvas::Scale(float sx, float sy) {
    mTransform = mTransform * ArtTransform{sx, 0, 0, sy, 0, 0};
}

void ArtCanvas::ResetTransform() {
    mTransform = {};
}

void ArtCanvas::BeginPath() {
    mPath.clear();
}

// A closed contour is never extended: the next point starts a new one. The reference points into
// mPath, so it must not be used after another contour is added.
ArtCanvas::Contour& ArtCanvas::CurrentContour() {
    if (mPath.empty() || mPath.back().closed) mPath.emplace_back();
    return mPath.back();
}

// An open contour that has no points yet is reused, so no empty one is left behind.
void ArtCanvas::MoveTo(float x, float y) {
    if (mPath.empty() || mPath.back().closed || !mPath.back().points.empty()) mPath.emplace_back();
    mPath.back().points.push_back(Device(x, y));
}

void ArtCanvas::LineTo(float x, float y) {
    CurrentContour().points.push_back(Device(x, y));
}

// One segment for every two pixels of control polygon, kept between 4 and 64; a length of 50 gives
// 25.
float ArtCanvas::CurveSegments(float deviceLength) const {
    return std::clamp(std::ceil(deviceLength / 2.0f), 4.0f, 64.0f);
}

void ArtCanvas::QuadTo(float cx, float cy, float x, float y) {
    Contour& c = CurrentContour();
    // Without a starting point the curve begins at its first control point.
    if (c.points.empty()) c.points.push_back(Device(cx, cy));
    // p0 is a copy, since the push_back calls below may move the vector's storage. Working on
    // transformed control points is exact, because an affine map of a Bezier curve is the curve of
    // the mapped points.
    Vec2 p0 = c.points.back(), p1 = Device(cx, cy), p2 = Device(x, y);
    int n = static_cast<int>(CurveSegments(Vec2::Distance(p0, p1) + Vec2::Distance(p1, p2)));
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        c.points.push_back(p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t));
    }
}

void ArtCanvas::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    Contour& c = CurrentContour();
    if (c.points.empty()) c.points.push_back(Device(c1x, c1y));
    Vec2 p0 = c.points.back(), p1 = Device(c1x, c1y), p2 = Device(c2x, c2y), p3 = Device(x, y);
    float len = Vec2::Distance(p0, p1) + Vec2::Distance(p1, p2) + Vec2::Distance(p2, p3);
    int n = static_cast<int>(CurveSegments(len));
    // Starts at 1 because p0 is already in the contour; the last step has t = 1 and lands exactly
    // on p3.
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        c.points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
}

// Adds no point. Filling joins the ends anyway; the flag decides whether Stroke draws a ring or a
// line with two caps, and makes the next LineTo start a new contour.
void ArtCanvas::ClosePath() {
    if (!mPath.empty() && !mPath.back().points.empty()) mPath.back().closed = true;
}

// Extends the current contour, so a straight line joins the previous point to the arc's start.
// Both ends are included: a quarter circle of 10 pixels takes a quarter of 63 segments, rounded up
// to 16, and so adds 17 points.
void ArtCanvas::Arc(float cx, float cy, float r, float a0Deg, float a1Deg) {
    float sweep = (a1Deg - a0Deg) * eng::kDeg2Rad;
    float rd = r * mTransform.Scale();
    int n = std::max(2, static_cast<int>(std::ceil(CircleSegments(rd) * std::fabs(sweep) / (2 * eng::kPi))));
    Contour& c = CurrentContour();
    for (int i = 0; i <= n; ++i) {
        float a = a0Deg * eng::kDeg2Rad + sweep * i / n;
        c.points.push_back(Device(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
}

// The last point stops one step short of the first, and the closing edge covers the gap. The
// larger radius sets the segment count, so the flatter axis gets more than it needs.
void ArtCanvas::Ellipse(float cx, float cy, float rx, float ry) {
    mPath.emplace_back();
    Contour& c = mPath.back();
    int n = CircleSegments(std::max(rx, ry) * mTransform.Scale());
    for (int i = 0; i < n; ++i) {
        float a = 2 * eng::kPi * i / n;
        c.points.push_back(Device(cx + rx * std::cos(a), cy + ry * std::sin(a)));
    }
    c.closed = true;
}

void ArtCanvas::Circle(float cx, float cy, float r) {
    Ellipse(cx, cy, r, r);
}

void ArtCanvas::Rect(float x, float y, float w, float h) {
    Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void ArtCanvas::RoundRect(float x, float y, float w, float h, float r) {
    // Half the shorter side is the largest radius at which neighbouring corners still fit.
    r = std::clamp(r, 0.0f, 0.5f * std::min(w, h));
    if (r <= 0) {
        Rect(x, y, w, h);
        return;
    }
    // Arc would otherwise continue a contour left open by the caller. The straight sides come from
    // joining one arc's end to the next arc's start.
    mPath.emplace_back();
    Arc(x + w - r, y + r, r, -90, 0);
    Arc(x + w - r, y + h - r, r, 0, 90);
    Arc(x + r, y + h - r, r, 90, 180);
    Arc(x + r, y + r, r, 180, 270);
    ClosePath();
}

void ArtCanvas::Polygon(const Vec2* points, int count) {
    if (count <= 0) return;
    mPath.emplace_back();
    for (int i = 0; i < count; ++i) mPath.back().points.push_back(Device(points[i].x, points[i].y));
    mPath.back().closed = true;
}

void ArtCanvas::Polygon(std::initializer_list<Vec2> points) {
    Polygon(points.begin(), static_cast<int>(points.size()));
}

// The first corner lies at rotDeg, measured from the x axis, and the others follow at steps of 360
// / n degrees.
void ArtCanvas::RegularPolygon(float cx, float cy, float r, int n, float rotDeg) {
    mPath.emplace_back();
    for (int i = 0; i < n; ++i) {
        float a = (rotDeg + 360.0f * i / n) * eng::kDeg2Rad;
        mPath.back().points.push_back(Device(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    mPath.back().closed = true;
}

// Coverage sums the winding of all contours, so a hole must run against the first contour: +1 and
// -1 cancel to 0 inside it. Call it right after adding the hole, as only the last contour is
// turned.
void ArtCanvas::MakeLastContourHole() {
    if (mPath.size() < 2) return;
    float outer = SignedArea(mPath.front().points);
    std::vector<Vec2>& hole = mPath.back().points;
    if ((outer > 0) == (SignedArea(hole) > 0)) std::reverse(hole.begin(), hole.end());
}

void ArtCanvas::AddEdgeClipped(Vec2 p0, Vec2 p1) {
    // A level edge spans no height and so adds no area.
    if (p0.y == p1.y) return;
    float h = static_cast<float>(mHeight), w = static_cast<float>(mWidth);
    // Only edges wholly above or below are dropped. One far to the left still matters, since it
    // changes the coverage of everything to its right.
    if (std::max(p0.y, p1.y) <= 0 || std::min(p0.y, p1.y) >= h) return;
    // Split where the edge leaves the canvas sideways; outside parts are pressed onto the border,
    // which leaves the covered area inside the canvas unchanged.
    float ts[4] = {0, 0, 0, 1};
    // Counts the entries of ts in use; ts[0] = 0 is the edge's start. Two border crossings and the
    // end fill all four.
    int n = 1;
    float dx = p1.x - p0.x;
    if (dx != 0) {
        for (float bx : {0.0f, w}) {
            float t = (bx - p0.x) / dx;
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    ts[n++] = 1;
    // The left border is tested first, but an edge going left meets the right border first. On a
    // canvas 100 wide, an edge from x = 150 to x = -50 finds 0.75 and then 0.25, which must be
    // swapped.
    if (n == 4 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
    for (int i = 0; i + 1 < n; ++i) {
        Vec2 a = Vec2::Lerp(p0, p1, ts[i]), b = Vec2::Lerp(p0, p1, ts[i + 1]);
        a.x = std::clamp(a.x, 0.0f, w);
        b.x = std::clamp(b.x, 0.0f, w);
        AddEdge(a, b);
    }
}

void ArtCanvas::AddEdge(Vec2 p0, Vec2 p1) {
    if (p0.y == p1.y) return;
    // The direction survives only in this sign; the edge itself is then walked from top to bottom,
    // so one slope and one clipping rule serve both directions.
    float dir = p1.y > p0.y ? 1.0f : -1.0f;
    Vec2 top = p0.y < p1.y ? p0 : p1, bottom = p0.y < p1.y ? p1 : p0;
    float dxdy = (bottom.x - top.x) / (bottom.y - top.y);
    float yTop = std::max(top.y, 0.0f), yBottom = std::min(bottom.y, static_cast<float>(mHeight));
    if (yTop >= yBottom) return;
    int row0 = static_cast<int>(std::floor(yTop));
    // An edge ending exactly at y = 5 has row 4 as its last, hence the ceiling minus one.
    int row1 = std::min(static_cast<int>(std::ceil(yBottom)), mHeight) - 1;
    for (int row = row0; row <= row1; ++row) {
        float ya = std::max(static_cast<float>(row), yTop);
        float yb = std::min(static_cast<float>(row + 1), yBottom);
        if (yb <= ya) continue;
        float xa = top.x + (ya - top.y) * dxdy, xb = top.x + (yb - top.y) * dxdy;
        AccumulateRowPiece(row, xa, ya, xb, (yb - ya) * dir);
    }
    // The dirty box tells ResolveCoverage which cells to sum and clear; a cell written outside it
    // would leak into a later shape.
    mDirtyY0 = std::min(mDirtyY0, row0);
    mDirtyY1 = std::max(mDirtyY1, row1);
    mDirtyX0 = std::min({mDirtyX0, p0.x, p1.x});
    mDirtyX1 = std::max({mDirtyX1, p0.x, p1.x});
}

// Adds the signed area that one edge piece, lying within a pixel row, leaves to its right. The
// running sum of a row then gives every pixel's coverage.
void ArtCanvas::AccumulateRowPiece(int row, float x0, float /*y0*/, float x1, float d) {
    float* cells = mCells.data() + static_cast<size_t>(row) * (mWidth + 2);
    float xmin = std::min(x0, x1), xmax = std::max(x0, x1);
    // A nearly upright piece stays in one column, and dividing by its width would blow up. For x =
    // 2.25 and d = 1, column 2 gets 0.75 and column 3 the other 0.25, so the running sum is 1 from
    // there on.
    if (xmax - xmin < 1e-4f) {
        int i = std::min(static_cast<int>(xmin), mWidth);
        float inside = d * (i + 1 - 0.5f * (xmin + xmax));
        cells[i] += inside;
        cells[i + 1] += d - inside;
        return;
    }
    float inv = 1.0f / (xmax - xmin);
    int i0 = static_cast<int>(xmin);
    int i1 = std::min(static_cast<int>(xmax) + 1, mWidth + 1);
    float prev = 0;
    for (int i = i0; i <= i1; ++i) {
        // c is the coverage of column i, and the cell stores its increase over the column before.
        // An edge from x = 1 to x = 3 with d = 1 covers 0.25, 0.75 and 1, so the cells receive
        // 0.25, 0.5 and 0.25.
        float c = d * (RampIntegral(i + 1 - xmin) - RampIntegral(i + 1 - xmax)) * inv;
        cells[i] += c - prev;
        prev = c;
    }
}

// The box starts inside out, so the first edge sets it through min and max, and mDirtyY1 <
// mDirtyY0 means nothing was drawn.
void ArtCanvas::BeginCoverage() {
    mDirtyY0 = mHeight;
    mDirtyY1 = -1;
    mDirtyX0 = static_cast<float>(mWidth);
    mDirtyX1 = 0;
}

// Open contours are joined end to start as well. The signed heights of a full loop cancel in each
// row, which brings the running sum back to zero right of the shape.
void ArtCanvas::AddContourEdges(const Contour& c) {
    size_t n = c.points.size();
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) AddEdgeClipped(c.points[i], c.points[(i + 1) % n]);
}

void ArtCanvas::ResolveCoverage(bool keepMax) {
    if (mDirtyY1 < mDirtyY0) return;
    // The box is widened to take in the extra column that AccumulateRowPiece writes past an edge.
    int x0 = std::max(0, static_cast<int>(mDirtyX0) - 1);
    int x1 = std::min(mWidth + 1, static_cast<int>(mDirtyX1) + 2);
    for (int row = mDirtyY0; row <= mDirtyY1; ++row) {
        float* cells = mCells.data() + static_cast<size_t>(row) * (mWidth + 2);
        float* mask = mMask.data() + static_cast<size_t>(row) * mWidth;
        float acc = 0;
        for (int x = x0; x <= x1; ++x) {
            acc += cells[x];
            cells[x] = 0;
            // The spare columns are only cleared; the mask has no place for them.
            if (x >= mWidth) continue;
            // The absolute value makes either winding direction count as filled, and the limit
            // keeps overlapping contours of like direction at full coverage.
            float cov = std::min(std::fabs(acc), 1.0f);
            mask[x] = keepMax ? std::max(mask[x], cov) : cov;
        }
    }
    mMaskX0 = std::min(mMaskX0, x0);
    mMaskX1 = std::max(mMaskX1, std::min(x1, mWidth - 1));
    mMaskY0 = std::min(mMaskY0, mDirtyY0);
    mMaskY1 = std::max(mMaskY1, mDirtyY1);
    BeginCoverage();
}

void ArtCanvas::CompositeMask(const ArtPaint& paint) {
    // Gradient stops premultiplied, so that a fade to transparent keeps its hue.
    std::array<Premul, ArtPaint::kMaxStops> stops{};
    for (int i = 0; i < paint.stopCount; ++i) stops[i] = Premultiply(paint.stops[i].color);
    // Gradient points are read in the coordinates in force when the shape is painted, not when its
    // path was built.
    ArtTransform toPaint = mTransform.Inverse();
    Premul solid = Premultiply(paint.color);
    Vec2 axis = paint.p1 - paint.p0;
    // A gradient whose ends coincide gets t = 0 everywhere instead of a division by zero.
    float axisInv = axis.SqrLength() > 1e-12f ? 1.0f / axis.SqrLength() : 0.0f;

    auto shade = [&](float px, float py) -> Premul {
        if (paint.kind == ArtPaint::Kind::Solid || paint.stopCount == 0) return solid;
        Vec2 p = toPaint.Apply({px, py});
        float t = paint.kind == ArtPaint::Kind::Linear ? Vec2::Dot(p - paint.p0, axis) * axisInv
                                                       : Vec2::Distance(p, paint.p0) / paint.radius;
        // Before the first stop and after the last the end colours continue. Between them the
        // first stop at or beyond t closes the span: with stops at 0, 0.5 and 1, t = 0.75 mixes
        // the last two evenly.
        if (t <= paint.stops[0].offset) return stops[0];
        for (int i = 1; i < paint.stopCount; ++i) {
            if (t <= paint.stops[i].offset) {
                float span = paint.stops[i].offset - paint.stops[i - 1].offset;
                float u = span > 1e-6f ? (t - paint.stops[i - 1].offset) / span : 1.0f;
                const Premul &a = stops[i - 1], &b = stops[i];
                return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u,
                        a.a + (b.a - a.a) * u};
            }
        }
        return stops[paint.stopCount - 1];
    };

    for (int row = mMaskY0; row <= mMaskY1; ++row) {
        float* mask = mMask.data() + static_cast<size_t>(row) * mWidth;
        float* px = mPixels.data() + static_cast<size_t>(row) * mWidth * 4;
        for (int x = mMaskX0; x <= mMaskX1; ++x) {
            float cov = mask[x] * mGlobalAlpha;
            // Cleared before the test below, so that skipped pixels leave nothing behind for the
            // next shape.
            mask[x] = 0;
            // Less than about an eighth of one 8-bit step, too faint to be worth shading.
            if (cov < 1.0f / 2048.0f) continue;
            Premul s = shade(x + 0.5f, row + 0.5f);
            float* d = px + x * 4;
            // Source-over blending: what was there keeps the share that the new colour's alpha
            // times coverage leaves.
            float keep = 1 - s.a * cov;
            d[0] = s.r * cov + d[0] * keep;
            d[1] = s.g * cov + d[1] * keep;
            d[2] = s.b * cov + d[2] * keep;
            d[3] = s.a * cov + d[3] * keep;
        }
    }
    mMaskX0 = mWidth;
    mMaskX1 = -1;
    mMaskY0 = mHeight;
    mMaskY1 = -1;
}

// All contours go into one coverage before anything is painted, so holes cancel and a translucent
// paint does not darken where contours overlap.
void ArtCanvas::Fill(const ArtPaint& paint) {
    BeginCoverage();
    for (const Contour& c : mPath) AddContourEdges(c);
    ResolveCoverage(false);
    CompositeMask(paint);
}

namespace {

// Points along a circle around c from angle a0 by sweep (radians), both ends excluded.
void ArcPoints(std::vector<Vec2>& out, Vec2 c, float r, float a0, float sweep) {
    // A share of the full circle's segments in proportion to the sweep; a sweep short enough for
    // one segment adds no points.
    int n = static_cast<int>(std::ceil(std::fabs(sweep) / (2 * eng::kPi) * CircleSegments(r)));
    for (int i = 1; i < n; ++i) {
        float a = a0 + sweep * i / n;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

float AngleOf(Vec2 v) {
    return std::atan2(v.y, v.x);
}

// One side of a stroke: the polyline offset by hw along side * left normal, with round joins
// where this side is the outer one of a turn and a detour through the pivot where it is the inner
// one (non-zero filling then covers the overlap).
void OffsetSide(std::vector<Vec2>& out, const std::vector<Vec2>& pts, bool closed, float hw, float side) {
    size_t n = pts.size();
    // A closed line has one more segment, from the last point back to the first. Neighbouring
    // points must differ, or dirOf has no direction to return; Stroke sees to that.
    size_t segments = closed ? n : n - 1;
    auto dirOf = [&](size_t i) { return (pts[(i + 1) % n] - pts[i]).Normalized(); };
    auto normal = [&](Vec2 d) { return Vec2{-d.y, d.x} * (hw * side); };
    for (size_t i = 0; i < segments; ++i) {
        Vec2 d = dirOf(i);
        Vec2 p = pts[i], q = pts[(i + 1) % n];
        bool hasJoin = closed || i > 0;
        if (hasJoin) {
            Vec2 dPrev = dirOf((i + segments - 1) % segments);
            Vec2 n0 = normal(dPrev), n1 = normal(d);
            float cross = dPrev.x * d.y - dPrev.y * d.x;
            out.push_back(p + n0);
            // cross is positive when the line turns towards its left normal, which makes side 1
            // the inner side there and side -1 the outer.
            if (side * cross < 0) {
                float sweep = AngleOf(n1) - AngleOf(n0);
                while (sweep > eng::kPi) sweep -= 2 * eng::kPi;
                while (sweep < -eng::kPi) sweep += 2 * eng::kPi;
                // The sweep was wrapped to at most half a turn, so the join goes the short way
                // round the corner.
                ArcPoints(out, p, hw, AngleOf(n0), sweep);
            } else if (std::fabs(cross) > 1e-4f) {
                out.push_back(p);
            }
        }
        out.push_back(p + normal(d));
        out.push_back(q + normal(d));
    }
}

} // namespace

void ArtCanvas::Stroke(const ArtPaint& paint, float width) {
    // The points are already in pixels, so the width must be too. Under uneven scaling the stroke
    // keeps one averaged width all round.
    float hw = 0.5f * width * mTransform.Scale();
    if (hw <= 0) return;
    BeginCoverage();
    Contour outline;
    for (const Contour& c : mPath) {
        // Repeated points have no direction; drop them.
        std::vector<Vec2> pts;
        for (Vec2 p : c.points)
            if (pts.empty() || Vec2::Distance(pts.back(), p) > 1e-3f) pts.push_back(p);
        // A closed outline that repeats its first point at the end would otherwise have a closing
        // segment of no length.
        if (c.closed && pts.size() > 2 && Vec2::Distance(pts.front(), pts.back()) <= 1e-3f) pts.pop_back();
        if (pts.empty()) continue;
        if (pts.size() == 1) {
            outline.points.clear();
            ArcPoints(outline.points, pts[0], hw, 0, 2 * eng::kPi);
            AddContourEdges(outline);
            continue;
        }
        // With only two distinct points left there is no ring, so the contour is stroked as a line
        // with round caps.
        bool closed = c.closed && pts.size() > 2;
        if (closed) {
            // Two rings running opposite ways: the band between them winds once, the middle not at all.
            outline.points.clear();
            OffsetSide(outline.points, pts, true, hw, 1);
            AddContourEdges(outline);
            outline.points.clear();
            OffsetSide(outline.points, pts, true, hw, -1);
            std::reverse(outline.points.begin(), outline.points.end());
            AddContourEdges(outline);
            continue;
        }
        // One loop around the line: along the left side, half a turn past the end, back along the
        // right side, and half a turn behind the start. The sweep of -pi, begun at the left
        // normal, passes through the forward direction.
        outline.points.clear();
        OffsetSide(outline.points, pts, false, hw, 1);
        Vec2 dEnd = (pts.back() - pts[pts.size() - 2]).Normalized();
        ArcPoints(outline.points, pts.back(), hw, AngleOf({-dEnd.y, dEnd.x}), -eng::kPi);
        std::vector<Vec2> right;
        OffsetSide(right, pts, false, hw, -1);
        outline.points.insert(outline.points.end(), right.rbegin(), right.rend());
        Vec2 dStart = (pts[1] - pts[0]).Normalized();
        ArcPoints(outline.points, pts[0], hw, AngleOf({dStart.y, -dStart.x}), -eng::kPi);
        AddContourEdges(outline);
    }
    ResolveCoverage(false);
    CompositeMask(paint);
}

void ArtCanvas::Clear() {
    std::fill(mPixels.begin(), mPixels.end(), 0.0f);
}

namespace {

// Three box passes of this half width approximate a Gaussian of about radius / 2.
int BoxHalfWidth(float radius) {
    float sigma = 0.5f * radius;
    // A box 2h + 1 wide has variance ((2h + 1)^2 - 1) / 12; setting three of them equal to sigma
    // squared and solving for h gives this. Radius 8 has sigma 4, so h is 3.53, rounded to 4.
    return std::max(1, static_cast<int>(std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f)));
}

// Box-blurs `channels` interleaved floats per pixel, rows then columns, three times; outside is 0.
void BoxBlur(float* data, int width, int height, int channels, int half) {
    float norm = 1.0f / (2 * half + 1);
    std::vector<float> line(static_cast<size_t>(std::max(width, height)) * channels);
    auto pass = [&](int count, int length, size_t lineStep, size_t itemStep) {
        for (int k = 0; k < count; ++k) {
            float* base = data + k * lineStep;
            // The line is copied first, because results overwrite the pixels while the sliding sum
            // still has to subtract their old values.
            for (int i = 0; i < length; ++i)
                for (int ch = 0; ch < channels; ++ch) line[i * channels + ch] = base[i * itemStep + ch];
            for (int ch = 0; ch < channels; ++ch) {
                float sum = 0;
                // Loads the window except its leading item, which the loop adds at each step. The
                // cost per pixel thus does not grow with the radius.
                for (int i = 0; i < std::min(half, length); ++i) sum += line[i * channels + ch];
                for (int i = 0; i < length; ++i) {
                    if (i + half < length) sum += line[(i + half) * channels + ch];
                    if (i - half - 1 >= 0) sum -= line[(i - half - 1) * channels + ch];
                    // Repeated adding and subtracting can leave a tiny negative remainder.
                    base[i * itemStep + ch] = std::max(0.0f, sum * norm);
                }
            }
        }
    };
    size_t c = static_cast<size_t>(channels);
    for (int p = 0; p < 3; ++p) {
        // The same pass does rows and then columns by swapping the step between lines with the
        // step between items.
        pass(height, width, width * c, c);
        pass(width, height, c, width * c);
    }
}

} // namespace

void ArtCanvas::Blur(float radius) {
    // The smallest box is three pixels wide, so a tiny radius would blur more than asked.
    if (radius <= 0.3f) return;
    BoxBlur(mPixels.data(), mWidth, mHeight, 4, BoxHalfWidth(radius));
}

// Places the source by whole pixels and ignores the transform, though the global alpha applies.
// Parts that fall outside this canvas are skipped.
void ArtCanvas::DrawCanvas(const ArtCanvas& src, int dx, int dy, float opacity) {
    float op = opacity * mGlobalAlpha;
    for (int y = 0; y < src.mHeight; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= mHeight) continue;
        for (int x = 0; x < src.mWidth; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= mWidth) continue;
            const float* s = src.mPixels.data() + (static_cast<size_t>(y) * src.mWidth + x) * 4;
            if (s[3] <= 0) continue;
            float* d = mPixels.data() + (static_cast<size_t>(ty) * mWidth + tx) * 4;
            float keep = 1 - s[3] * op;
            for (int ch = 0; ch < 4; ++ch) d[ch] = s[ch] * op + d[ch] * keep;
        }
    }
}

// Only the source's alpha is used, as coverage for the one colour; its own colours play no part.
void ArtCanvas::DrawSilhouette(const ArtCanvas& src, eng::Color color, int dx, int dy) {
    Premul c = Premultiply(color);
    float op = mGlobalAlpha;
    for (int y = 0; y < src.mHeight; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= mHeight) continue;
        for (int x = 0; x < src.mWidth; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= mWidth) continue;
            float cov = src.mPixels[(static_cast<size_t>(y) * src.mWidth + x) * 4 + 3] * op;
            if (cov <= 0) continue;
            float* d = mPixels.data() + (static_cast<size_t>(ty) * mWidth + tx) * 4;
            float keep = 1 - c.a * cov;
            d[0] = c.r * cov + d[0] * keep;
            d[1] = c.g * cov + d[1] * keep;
            d[2] = c.b * cov + d[2] * keep;
            d[3] = c.a * cov + d[3] * keep;
        }
    }
}

// The blur runs on a copy of the alpha that is just as large as the source, so the source stays
// unchanged and the soft edge is cut off at its borders. The source needs an empty margin for the
// blur to spread into.
void ArtCanvas::DrawBlurredSilhouette(const ArtCanvas& src, eng::Color color, int dx, int dy,
                                      float blurRadius) {
    // One colour throughout, so blurring the coverage alone is enough.
    std::vector<float> alpha(static_cast<size_t>(src.mWidth) * src.mHeight);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = src.mPixels[i * 4 + 3];
    if (blurRadius > 0.3f) BoxBlur(alpha.data(), src.mWidth, src.mHeight, 1, BoxHalfWidth(blurRadius));
    Premul c = Premultiply(color);
    for (int y = 0; y < src.mHeight; ++y) {
        int ty = y + dy;
        if (ty < 0 || ty >= mHeight) continue;
        for (int x = 0; x < src.mWidth; ++x) {
            int tx = x + dx;
            if (tx < 0 || tx >= mWidth) continue;
            float cov = alpha[static_cast<size_t>(y) * src.mWidth + x] * mGlobalAlpha;
            if (cov <= 0) continue;
            float* d = mPixels.data() + (static_cast<size_t>(ty) * mWidth + tx) * 4;
            float keep = 1 - c.a * cov;
            d[0] = c.r * cov + d[0] * keep;
            d[1] = c.g * cov + d[1] * keep;
            d[2] = c.b * cov + d[2] * keep;
            d[3] = c.a * cov + d[3] * keep;
        }
    }
}

// Brightness is a weighted sum, so it can be taken from premultiplied colours directly, and alpha
// stays as it is. Opaque pure red with amount 1 and darken 0.5 becomes 0.15 in each channel.
void ArtCanvas::Desaturate(float amount, float darken) {
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        float* p = mPixels.data() + i;
        float lum = 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
        for (int ch = 0; ch < 3; ++ch) p[ch] = (p[ch] + (lum - p[ch]) * amount) * darken;
    }
}

// Returns the colour with the premultiplying undone. The position is not checked and must lie
// inside the canvas.
eng::Color ArtCanvas::Pixel(int x, int y) const {
    const float* p = mPixels.data() + (static_cast<size_t>(y) * mWidth + x) * 4;
    if (p[3] <= 0) return eng::Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<uint8_t> ArtCanvas::ToRgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(mWidth) * mHeight * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        // Alpha is limited before the division, so colour and alpha refer to the same value. A
        // premultiplied 0.25 at alpha 0.5 is a straight 0.5 and is stored as 128.
        float a = std::min(mPixels[i + 3], 1.0f);
        if (a <= 0.5f / 255.0f) continue; // fully transparent pixels stay 0, 0, 0, 0
        for (int ch = 0; ch < 3; ++ch) out[i + ch] = byte(mPixels[i + ch] / a);
        out[i + 3] = byte(a);
    }
    return out;
}
