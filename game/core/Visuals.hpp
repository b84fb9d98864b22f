// Small helpers for the pictures and gauges the game code changes at run time.
#pragma once

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"

namespace visuals {
// Shows `s`; a missing sprite shows nothing.
inline void Show(eng::SpriteRenderer* r, const eng::Sprite* s) {
    if (r) r->sprite = s ? *s : eng::Sprite{};
}
// An image without a picture is switched off: it would otherwise draw as a plain white block.
inline void Show(eng::Image* i, const eng::Sprite* s) {
    if (!i) return;
    i->sprite = s ? *s : eng::Sprite{};
    i->SetEnabled(s != nullptr);
}
inline void Tint(eng::SpriteRenderer* r, eng::Color c) {
    if (r) r->color = c;
}
inline void Tint(eng::Image* i, eng::Color c) {
    if (i) i->color = c;
}
inline void Fill(eng::Image* i, float amount) {
    if (i) i->fillAmount = amount;
}
} // namespace visuals
