// Base of what a canvas draws (Image, TextLabel): a colour, whether it catches touches, and the
// geometry it makes for its rectangle. Canvases visit graphics in hierarchy order.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

class MeshBatch;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether touches stop at this graphic; the UI event system looks only at raycast targets.
    bool raycastTarget = true;
    // Multiplies `color` when drawn; selectables set it for their pressed and disabled looks.
    Color tint = Color::White();

    // Emits the geometry of `rect` (own space) into the batch, whose transform is already own
    // space to output pixels. `drawColor` is color × tint with the canvas groups' alpha applied.
    virtual void Populate(MeshBatch& batch, const Rect& rect, Color drawColor) = 0;
    // Whether a point of own space hits the graphic.
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

    RectTransform* rectTransform() const;
};

} // namespace eng
