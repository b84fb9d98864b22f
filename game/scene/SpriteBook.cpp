#include "game/scene/SpriteBook.hpp"

#include "game/art/ArtEffectPainter.hpp"

std::vector<const eng::Sprite*> SpriteBook::Frames(const std::string& prefix) const {
    std::vector<const eng::Sprite*> out;
    for (int i = 0;; ++i) {
        const eng::Sprite* s = Get(prefix + std::to_string(i));
        if (!s) break;
        out.push_back(s);
    }
    // Nothing painted: as many empty frames as the set has, so its effect still takes its time.
    if (out.empty()) out.assign(static_cast<size_t>(ArtEffectPainter::FrameCount(prefix)), nullptr);
    return out;
}
