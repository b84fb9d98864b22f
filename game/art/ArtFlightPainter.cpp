/*
 * Paints aircraft pictures from a small table of outline points per type, in layers, with the
 * colours of one side. DrawAll asks DrawFlight for each picture; that paints the body on a canvas
 * of its own, then lays glow, shadow and body onto the target. DrawBody does the main work: it
 * looks up the plan and paints flames, tails, wings, grade parts, hull and cockpit in that order,
 * so that later layers hide the joints of earlier ones. The plan describes one half of the
 * aircraft and the drawing code mirrors it across y = 0. The helpers share only the canvas with
 * its current path and transform, so the order of calls decides the look.
 */
#include "game/art/ArtFlightPainter.hpp"

#include <string>

namespace {

using eng::Color;
using V = eng::Vec2;

// The outline of one aircraft type, in design pixels with the nose along +x and the centre of the
// picture at the origin. Halves are given for y >= 0 and mirrored.
struct FlightPlan {
    // The first point must lie on the axis (y = 0), because HullPath does not mirror it. The last
    // one is the rear corner, from which DrawBody places the panel seam.
    std::vector<V> hull; // front to back
    bool sharpNose = true;
    // Each wing needs four points in this order: leading root, leading tip, trailing tip, trailing
    // root. DrawBody indexes them for the edge highlight, the bands and the trim lines.
    std::vector<std::vector<V>> wings;
    // Only filled and outlined as polygons, so the number and order of points are free, and a type
    // may have none, as type 3 does.
    std::vector<std::vector<V>> tails;
    V cockpit;
    float cockpitRx = 9, cockpitRy = 4;
    std::vector<V> exhausts; // y > 0 are mirrored
    float flameLength = 12, flameWidth = 5;
    // Given for the y > 0 side only, like the pod below; the drawing code supplies the other side.
    V tip; // where a winglet sits on the wing's end
    V pod; // where an extra engine hangs
};

// A type outside 0 to 5 falls into the default label and gets the plan of type 0. Fields a case
// leaves alone keep the defaults above: type 1 has the 9 by 4 cockpit and the 12 by 5 flame.
FlightPlan PlanOf(int type) {
    FlightPlan p;
    switch (type) {
    default:
    case 0: // Base: the classic fighter
        p.hull = {{52, 0}, {40, 4}, {24, 7.5f}, {6, 9}, {-18, 8.5f}, {-38, 7}, {-46, 6}};
        p.wings = {{{16, 8}, {-12, 42}, {-24, 42}, {-22, 8}}};
        p.tails = {{{-30, 7}, {-42, 20}, {-50, 20}, {-47, 6}}};
        p.cockpit = {20, 0};
        p.cockpitRx = 10, p.cockpitRy = 4.5f;
        p.exhausts = {{-46, 0}};
        p.tip = {-18, 42};
        p.pod = {-6, 25};
        break;
    case 1: // Lazer: long nose carrying the emitter
        p.hull = {{38, 0}, {32, 3.5f}, {18, 6}, {0, 9}, {-22, 9}, {-38, 7.5f}, {-45, 6}};
        // The second, smaller outline near the nose is a full wing to DrawBody, so it gets the
        // edge highlight, bands and trim lines too.
        p.wings = {{{2, 8}, {-8, 37}, {-20, 40}, {-28, 8}}, {{22, 5}, {14, 15}, {9, 15}, {10, 5}}};
        p.tails = {{{-32, 7}, {-40, 17}, {-48, 17}, {-46, 6}}};
        p.cockpit = {12, 0};
        p.exhausts = {{-45, 0}};
        p.tip = {-14, 38.5f};
        p.pod = {-12, 23};
        break;
    case 2: // Support: wide straight wings with pods
        p.hull = {{44, 0}, {36, 5}, {20, 9}, {0, 10.5f}, {-24, 10}, {-38, 8}, {-43, 6.5f}};
        p.wings = {{{12, 9}, {7, 49}, {-7, 49}, {-16, 9}}};
        p.tails = {{{-28, 8}, {-40, 20}, {-46, 20}, {-44, 7}}};
        p.cockpit = {22, 0};
        p.cockpitRx = 10, p.cockpitRy = 5;
        p.exhausts = {{-43, 0}};
        p.tip = {0, 49};
        p.pod = {-6, 18};
        break;
    case 3: // Shield: rounded heavy hull
        p.hull = {{44, 0}, {42, 8}, {32, 17}, {14, 22}, {-8, 23}, {-28, 20}, {-40, 13}, {-45, 5}};
        p.sharpNose = false;
        p.wings = {{{-2, 21}, {-14, 39}, {-28, 39}, {-32, 18}}};
        p.cockpit = {28, 0};
        p.cockpitRx = 9, p.cockpitRy = 6.5f;
        // One entry off the axis makes two flames, here at y = 8 and y = -8.
        p.exhausts = {{-44, 8}};
        p.flameWidth = 6;
        p.tip = {-21, 39};
        p.pod = {-17, 29};
        break;
    case 4: // Dash: slim swept-back arrow
        p.hull = {{54, 0}, {40, 3}, {16, 5}, {-14, 5.5f}, {-36, 4.5f}, {-44, 3.5f}};
        p.wings = {{{22, 4.5f}, {-36, 34}, {-44, 34}, {-28, 5}}};
        p.tails = {{{-30, 4}, {-44, 14}, {-49, 14}, {-45, 3.5f}}};
        p.cockpit = {22, 0};
        p.cockpitRy = 3.2f;
        p.exhausts = {{-44, 0}};
        p.flameLength = 15, p.flameWidth = 4;
        p.tip = {-38, 34};
        p.pod = {-18, 17};
        break;
    case 5: // Boom: chunky bomber
        p.hull = {{42, 0}, {38, 9}, {26, 14}, {4, 16}, {-22, 15}, {-38, 12}, {-44, 9}};
        p.sharpNose = false;
        p.wings = {{{14, 15}, {2, 50}, {-14, 50}, {-24, 15}}};
        p.tails = {{{-28, 11}, {-40, 26}, {-48, 26}, {-46, 10}}};
        p.cockpit = {28, 0};
        p.cockpitRx = 9, p.cockpitRy = 7;
        p.exhausts = {{-44, 6}};
        p.flameWidth = 5.5f;
        p.tip = {-6, 50};
        p.pod = {-8, 40};
        break;
    }
    return p;
}

// Flips y and keeps the point order, so the outline runs the other way round. Each result is
// painted as a polygon of its own.
std::vector<V> Mirrored(const std::vector<V>& half) {
    std::vector<V> m;
    for (V v : half) m.push_back({v.x, -v.y});
    return m;
}

// A closed outline through the points, rounded at every corner except a sharp nose.
void SmoothOutline(ArtCanvas& k, const std::vector<V>& pts, int sharpIndex) {
    // Each corner becomes a quadratic curve that runs from the middle of one edge to the middle of
    // the next, with the corner as control point. Neighbouring curves meet at the edge middles,
    // where both follow the edge, so no kink shows. A sharpIndex of -1 rounds every corner.
    size_t n = pts.size();
    auto mid = [&](size_t a, size_t b) { return (pts[a] + pts[b]) * 0.5f; };
    for (size_t i = 0; i < n; ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i =
        // 0.
        size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        if (static_cast<int>(i) == sharpIndex) {
            if (i == 0)
                k.MoveTo(pts[i].x, pts[i].y);
            else
                k.LineTo(pts[i].x, pts[i].y);
            // No curve here: the next corner starts with a line from this point to the middle of
            // their edge. For type 0 that runs from the nose (52, 0) to (46, 2).
            continue;
        }
        V m0 = mid(prev, i), m1 = mid(i, next);
        if (i == 0)
            k.MoveTo(m0.x, m0.y);
        else
            k.LineTo(m0.x, m0.y);
        k.QuadTo(pts[i].x, pts[i].y, m1.x, m1.y);
    }
    // After a sharp first point, closing draws the last straight stretch back to the nose. With
    // every corner rounded the path has already returned to its start.
    k.ClosePath();
}

void HullPath(ArtCanvas& k, const FlightPlan& p) {
    std::vector<V> all = p.hull;
    // Walks back from the rear to index 1, so the outline runs down one side and up the other. The
    // nose is left out, since its mirror image would be the same point twice: 7 hull points give
    // 13 in all.
    for (size_t i = p.hull.size(); i-- > 1;) all.push_back({p.hull[i].x, -p.hull[i].y});
    k.BeginPath();
    SmoothOutline(k, all, p.sharpNose ? 0 : -1);
}

float HalfWidth(const FlightPlan& p) {
    float w = 0;
    for (V v : p.hull) w = std::max(w, v.y);
    return w;
}

// Fills and strokes the path the caller has just built, so it relies on Fill leaving that path in
// place. The stroke comes second to keep the whole line width visible.
void Outlined(ArtCanvas& k, const ArtPaint& fill, Color outline, float width = 2.4f) {
    k.Fill(fill);
    k.Stroke(outline, width);
}

// An elliptic radial glow: hot white centre, side-coloured flame, fading out.
void Flame(ArtCanvas& k, V at, float length, float width, const ArtSidePalette& pal) {
    k.Save();
    // Moves the centre behind the exhaust but leaves the front of the glow inside the body, where
    // later layers cover it. For type 0 (exhaust at -46, length 12) the centre is -51.4 and the
    // glow spans -63.4 to -39.4.
    k.Translate(at.x - length * 0.45f, at.y);
    // Stretches a circle of radius width into an ellipse, so length and width are half-axes. The
    // gradient stretches with it, and width must not be zero. Save and Restore keep the stretch
    // from the parts drawn afterwards.
    k.Scale(length / width, 1);
    k.BeginPath();
    k.Circle(0, 0, width);
    k.Fill(ArtPaint::Radial({0, 0}, width,
                            {{0, Color::White()}, {0.35f, pal.flame}, {1, ArtAlpha(pal.flame, 0)}}));
    k.Restore();
}

void EnginePod(ArtCanvas& k, V at, const ArtSidePalette& pal) {
    Color metal = ArtTint(pal.dark, ArtHex(0x9AA8B8), 0.55f);
    k.BeginPath();
    // The corner radius is half the height, which makes both ends round. The body reaches from 13
    // behind the given point to 11 in front of it.
    k.RoundRect(at.x - 13, at.y - 4.5f, 24, 9, 4.5f);
    Outlined(k,
             ArtPaint::Linear({0, at.y - 4.5f}, {0, at.y + 4.5f},
                              {{0, ArtShade(metal, 0.8f)},
                               {0.5f, ArtTint(metal, Color::White(), 0.45f)},
                               {1, ArtShade(metal, 0.7f)}}),
             pal.outline, 2);
    k.BeginPath();
    k.RoundRect(at.x + 5, at.y - 4.5f, 6, 9, 3);
    k.Fill(pal.accent);
    k.BeginPath();
    k.Rect(at.x - 8, at.y - 4.5f, 1.6f, 9);
    k.Fill(ArtAlpha(pal.outline, 0.5f));
}

void Winglet(ArtCanvas& k, V tip, float side, const ArtSidePalette& pal) {
    // Offsets count outward from the wing tip, and side (1 or -1) flips the finished y, so one set
    // of numbers serves both wings.
    auto p = [&](float x, float y) { return V{tip.x + x, side * (tip.y + y)}; };
    k.BeginPath();
    k.Polygon({p(12, -3), p(-4, 6), p(-18, 6), p(-14, -3)});
    Outlined(k, ArtPaint::Solid(pal.accent), pal.outline, 2.2f);
    k.BeginPath();
    k.Circle(tip.x - 4, side * (tip.y + 1.5f), 5);
    k.Fill(ArtPaint::Radial({tip.x - 4, side * (tip.y + 1.5f)}, 5,
                            {{0, Color::White()}, {1, ArtAlpha(pal.accent, 0)}}));
    k.BeginPath();
    k.Circle(tip.x - 4, side * (tip.y + 1.5f), 2);
    k.Fill(Color::White());
}

// Extras that make each type read at a glance, drawn under (false) or over (true) the hull.
void TypeExtras(ArtCanvas& k, int type, bool overHull, const ArtSidePalette& pal) {
    // DrawBody calls this twice, before and after the hull, and each type's block answers to only
    // one of the calls. Type 0 has no extras.
    Color metal = ArtTint(pal.dark, ArtHex(0x8894A4), 0.6f);
    if (type == 1 && overHull) { // the emitter on the long nose
        k.BeginPath();
        // Starts at x = 30, behind the hull's nose at 38, so the barrel overlaps the hull without
        // a gap. That works only when it is drawn over the hull.
        k.Rect(30, -2.6f, 20, 5.2f);
        Outlined(k,
                 ArtPaint::Linear({0, -2.6f}, {0, 2.6f},
                                  {{0, metal}, {0.5f, ArtTint(metal, Color::White(), 0.6f)}, {1, metal}}),
                 pal.outline, 2);
        for (float x : {34.0f, 40.0f}) {
            k.BeginPath();
            k.RoundRect(x, -4, 3, 8, 1.5f);
            Outlined(k, ArtPaint::Solid(pal.accent), pal.outline, 1.5f);
        }
        k.BeginPath();
        k.Circle(53, 0, 9);
        k.Fill(ArtPaint::Radial({53, 0}, 9, {{0, ArtAlpha(pal.accent, 0.9f)}, {1, ArtAlpha(pal.accent, 0)}}));
        k.BeginPath();
        k.Circle(52, 0, 4.2f);
        Outlined(k, ArtPaint::Radial({51, -1}, 4.2f, {{0, Color::White()}, {1, pal.accent}}), pal.outline,
                 1.8f);
    }
    if (type == 2 && !overHull) { // wing pods
        for (float s : {1.0f, -1.0f}) {
            k.BeginPath();
            // These pods cover y from 24.5 to 35.5, while the grade 2 engines of this type cover
            // 13.5 to 22.5, so both stay visible.
            k.RoundRect(-16, s * 30 - 5.5f, 36, 11, 5.5f);
            Outlined(k,
                     ArtPaint::Linear(
                         {0, s * 30 - 5.5f}, {0, s * 30 + 5.5f},
                         {{0, ArtShade(pal.main, 0.85f)}, {0.5f, pal.light}, {1, ArtShade(pal.main, 0.8f)}}),
                     pal.outline);
            k.BeginPath();
            k.Circle(15, s * 30, 3.2f);
            k.Fill(pal.glass);
            k.BeginPath();
            for (float x : {-4.0f, 2.0f}) k.Rect(x, s * 30 - 5.5f, 2, 11);
            k.Fill(ArtAlpha(pal.dark, 0.8f));
        }
    }
    if (type == 3 && overHull) { // armour ring and the shield dome
        k.BeginPath();
        k.Ellipse(-4, 0, 25, 15);
        k.Stroke(ArtAlpha(pal.outline, 0.45f), 1.6f);
        k.BeginPath();
        k.Circle(-6, 0, 13);
        k.Fill(
            ArtPaint::Radial({-6, 0}, 13, {{0, ArtAlpha(pal.accent, 0.8f)}, {1, ArtAlpha(pal.accent, 0)}}));
        k.BeginPath();
        k.Circle(-6, 0, 7.5f);
        // The gradient's centre sits at (-8, -2), off the dome's own centre at (-6, 0), which puts
        // the highlight to one side and makes the dome look round.
        Outlined(k,
                 ArtPaint::Radial({-8, -2}, 7.5f, {{0, Color::White()}, {0.5f, pal.accent}, {1, pal.main}}),
                 pal.outline, 2);
    }
    if (type == 4 && overHull) { // speed stripes
        for (float s : {1.0f, -1.0f}) {
            k.BeginPath();
            k.MoveTo(8, s * 2.2f);
            k.LineTo(-34, s * 2.6f);
            k.Stroke(ArtAlpha(pal.accent, 0.95f), 1.5f);
        }
    }
    if (type == 5 && !overHull) { // bombs under the wings
        for (float s : {1.0f, -1.0f}) {
            k.BeginPath();
            // The fins' front point touches the rear end of the bomb body, at x = -16.
            k.Polygon({{-16, s * 26}, {-22, s * 22}, {-22, s * 30}});
            Outlined(k, ArtPaint::Solid(pal.accent), pal.outline, 1.6f);
            k.BeginPath();
            k.Ellipse(-3, s * 26, 13, 4.8f);
            Outlined(k,
                     ArtPaint::Linear({0, s * 26 - 4.8f}, {0, s * 26 + 4.8f},
                                      {{0, ArtShade(metal, 0.7f)},
                                       {0.45f, ArtTint(metal, Color::White(), 0.5f)},
                                       {1, ArtShade(metal, 0.6f)}}),
                     pal.outline, 1.8f);
            k.BeginPath();
            k.Rect(5, s * 26 - 4.2f, 2, 8.4f);
            k.Fill(pal.accent);
        }
    }
}

// Everything is drawn in design pixels around the origin, so the caller must have set the
// transform. Grades add up: each test is "at least", so grade 3 also has the engines and winglets.
void DrawBody(ArtCanvas& k, int type, int grade, const ArtSidePalette& pal) {
    const FlightPlan p = PlanOf(type);
    float hw = HalfWidth(p);

    // Flames first: everything else covers their roots.
    for (V e : p.exhausts) {
        Flame(k, e, p.flameLength, p.flameWidth, pal);
        // An exhaust on the axis is its own mirror image; painting it twice would make the
        // translucent flame denser.
        if (e.y != 0) Flame(k, {e.x, -e.y}, p.flameLength, p.flameWidth, pal);
    }
    if (grade >= 2) {
        // The extra engines' flames belong to this early pass too, so that the pods painted later
        // cover their front ends.
        for (float s : {1.0f, -1.0f}) Flame(k, {p.pod.x - 12, s * p.pod.y}, 10, 3.8f, pal);
    }

    // Shades from the centre line outward; side turns the gradient so both halves darken towards
    // their tips. The spans used below, 26 for tails and 50 for wings, are the widest of any plan,
    // so narrower wings stop short of the darkest tone: type 0 ends at 42 of 50.
    auto wingPaint = [&](float side, float span) {
        return ArtPaint::Linear(
            {0, 0}, {0, side * span},
            {{0, ArtTint(pal.main, Color::White(), 0.12f)}, {1, ArtShade(pal.main, 0.7f)}});
    };
    for (const auto& tail : p.tails) {
        for (float s : {1.0f, -1.0f}) {
            k.BeginPath();
            k.Polygon(s > 0 ? tail : Mirrored(tail));
            Outlined(k, wingPaint(s, 26), pal.outline);
        }
    }
    for (const auto& wing : p.wings) {
        for (float s : {1.0f, -1.0f}) {
            k.BeginPath();
            k.Polygon(s > 0 ? wing : Mirrored(wing));
            Outlined(k, wingPaint(s, 50), pal.outline);
            // A lighter leading edge gives the wing some depth.
            k.BeginPath();
            k.MoveTo(wing[0].x - 1.5f, s * (wing[0].y + 1));
            k.LineTo(wing[1].x - 1.5f, s * (wing[1].y - 1.5f));
            k.Stroke(ArtAlpha(pal.light, 0.55f), 1.6f);
            if (pal.wingBands) {
                // Two dark bands from the leading to the trailing edge, a third and two thirds out.
                for (float t : {0.35f, 0.7f}) {
                    // Takes the point at the same fraction along the leading and the trailing
                    // edge. For type 0 at 0.35 the band runs from (6.2, 19.9) to (-22.7, 19.9).
                    V a = wing[0] + (wing[1] - wing[0]) * t, b = wing[3] + (wing[2] - wing[3]) * t;
                    k.BeginPath();
                    k.MoveTo(a.x, s * a.y);
                    k.LineTo(b.x, s * b.y);
                    k.Stroke(ArtAlpha(pal.outline, 0.85f), 4.5f);
                }
            }
        }
    }
    if (grade >= 3) { // bright trim lines along the wings
        for (const auto& wing : p.wings) {
            for (float s : {1.0f, -1.0f}) {
                // Joins the middle of the wing's root to the middle of its tip, pulled in by 2 and
                // 3 so the ends stay off the outline. For type 0 the line goes from (-3, 10) to
                // (-18, 39).
                V a = (wing[0] + wing[3]) * 0.5f, b = (wing[1] + wing[2]) * 0.5f;
                k.BeginPath();
                k.MoveTo(a.x, s * (a.y + 2));
                k.LineTo(b.x, s * (b.y - 3));
                k.Stroke(ArtAlpha(pal.accent, 0.9f), 2);
            }
        }
    }
    // After the trim lines, so that the pods lie on top of them where they cross.
    if (grade >= 2) {
        for (float s : {1.0f, -1.0f}) EnginePod(k, {p.pod.x, s * p.pod.y}, pal);
    }
    if (grade >= 1) {
        for (float s : {1.0f, -1.0f}) Winglet(k, p.tip, s, pal);
    }
    TypeExtras(k, type, false, pal);

    // The hull goes over the wings and tails to hide their inner edges. A wing root has to lie
    // inside the hull outline for this, as in type 0, where the roots are at y = 8 and the hull is
    // 9 at its widest.
    HullPath(k, p);
    Outlined(k,
             ArtPaint::Linear({0, -hw}, {0, hw},
                              {{0, ArtShade(pal.main, 0.82f)},
                               {0.5f, ArtTint(pal.main, Color::White(), 0.5f)},
                               {1, ArtShade(pal.main, 0.82f)}}),
             pal.outline);
    // Spine highlight and a panel seam.
    k.BeginPath();
    k.Ellipse(-8, 0, 22, 1.6f);
    k.Fill(ArtAlpha(Color::White(), 0.35f));
    k.BeginPath();
    // Twelve pixels ahead of the rear corner, at -34 for type 0. The hull list must not be empty.
    float seamX = p.hull.back().x + 12;
    k.MoveTo(seamX, -hw * 0.75f);
    k.LineTo(seamX, hw * 0.75f);
    k.Stroke(ArtAlpha(pal.outline, 0.35f), 1.2f);

    // Before the cockpit, so that the glass covers what reaches under it: the ring of type 3
    // extends to x = 21 and its cockpit begins at 19.
    TypeExtras(k, type, true, pal);

    // Cockpit glass with a reflection.
    k.BeginPath();
    k.Ellipse(p.cockpit.x, p.cockpit.y, p.cockpitRx, p.cockpitRy);
    Outlined(k,
             ArtPaint::Radial({p.cockpit.x + p.cockpitRx * 0.3f, p.cockpit.y}, p.cockpitRx,
                              {{0, ArtTint(pal.glass, pal.main, 0.55f)}, {1, pal.glass}}),
             pal.outline, 1.8f);
    k.BeginPath();
    k.Ellipse(p.cockpit.x + p.cockpitRx * 0.2f, p.cockpit.y - p.cockpitRy * 0.35f, p.cockpitRx * 0.45f,
              p.cockpitRy * 0.28f);
    k.Fill(ArtAlpha(Color::White(), 0.7f));
}

} // namespace

void ArtFlightPainter::DrawFlight(ArtCanvas& canvas, int type, int grade, const ArtSidePalette& palette) {
    // The body needs a canvas of its own because the glow and the shadow are made from its
    // finished silhouette and must lie beneath it.
    ArtCanvas body(canvas.width(), canvas.height());
    body.Translate(canvas.width() * 0.5f, canvas.height() * 0.5f);
    // The casts matter: with whole numbers, a 64-pixel canvas would give a scale of 0 instead of
    // 0.5. At kSize the scale is 1.
    body.Scale(canvas.width() / static_cast<float>(kSize), canvas.height() / static_cast<float>(kSize));
    DrawBody(body, type, grade, palette);

    if (grade >= 3) {
        canvas.DrawBlurredSilhouette(body, ArtAlpha(palette.accent, 0.9f), 0, 0, 8);
        canvas.DrawBlurredSilhouette(body, ArtAlpha(palette.light, 0.6f), 0, 0, 3);
    }
    canvas.DrawBlurredSilhouette(body, Color{0, 0, 0.04f, 0.55f}, 2, 3, 5);
    canvas.DrawCanvas(body);
}

void ArtFlightPainter::DrawWingman(ArtCanvas& canvas, const ArtSidePalette& pal) {
    ArtCanvas body(canvas.width(), canvas.height());
    // Both axes are scaled by the width, so the canvas should be square. The shape is designed for
    // 40 pixels.
    float s = canvas.width() / 40.0f;
    body.Translate(canvas.width() * 0.5f, canvas.height() * 0.5f);
    body.Scale(s, s);
    Flame(body, {-11, 0}, 7, 2.6f, pal);
    body.BeginPath();
    // Both halves are written out here. The point at (-8, 0) lies ahead of its neighbours at -11
    // and cuts a notch into the rear.
    body.Polygon({{15, 0}, {-6, 13}, {-11, 11}, {-8, 0}, {-11, -11}, {-6, -13}});
    Outlined(body,
             ArtPaint::Linear({0, -13}, {0, 13},
                              {{0, ArtShade(pal.main, 0.75f)},
                               {0.5f, ArtTint(pal.main, Color::White(), 0.4f)},
                               {1, ArtShade(pal.main, 0.75f)}}),
             pal.outline, 2);
    body.BeginPath();
    body.Circle(2, 0, 3.2f);
    Outlined(body, ArtPaint::Radial({3, -1}, 3.2f, {{0, Color::White()}, {1, pal.accent}}), pal.outline,
             1.4f);
    canvas.DrawBlurredSilhouette(body, ArtAlpha(pal.accent, 0.6f), 0, 0, 3);
    canvas.DrawBlurredSilhouette(body, Color{0, 0, 0.04f, 0.5f}, 1, 2, 3);
    canvas.DrawCanvas(body);
}

void ArtFlightPainter::DrawAll(std::vector<ArtImage>& out, ArtShare share) {
    // Both palettes are copied once here, so every picture of this call uses the same colours.
    // Names and palettes are paired by index.
    const ArtSidePalette sides[2] = {ArtSidePalette::User(), ArtSidePalette::Ai()};
    const char* sideNames[2] = {"user", "ai"};
    for (int side = 0; side < 2; ++side) {
        for (int type = 0; type < kFlightTypeCount; ++type) {
            for (int grade = 0; grade < kGradeCount; ++grade) {
                // Asked exactly once for each picture and before any painting, so a skipped
                // picture costs no drawing and the order of the questions does not depend on the
                // answers.
                if (!share.Take()) continue;
                ArtCanvas canvas(kSize, kSize);
                DrawFlight(canvas, type, grade, sides[side]);
                // The name is the key the sprite is found by, such as "flight/user/0_3" for type 0
                // at grade 3. At 24 pixels per unit the picture is about 5.3 world units wide.
                out.push_back(ArtImage::From("flight/" + std::string(sideNames[side]) + "/" +
                                                 std::to_string(type) + "_" + std::to_string(grade),
                                             canvas, kArtWorldPixelsPerUnit));
            }
        }
        // This moves on to the next side, which is right only while the wingman is the last
        // picture of a side.
        if (!share.Take()) continue;
        ArtCanvas wing(40, 40);
        DrawWingman(wing, sides[side]);
        out.push_back(
            ArtImage::From("wingman/" + std::string(sideNames[side]), wing, kArtWorldPixelsPerUnit));
    }
}
