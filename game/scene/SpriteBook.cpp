#include "game/scene/SpriteBook.hpp"

std::vector<const eng::Sprite*> SpriteBook::Frames(const std::string& prefix) const {
    std::vector<const eng::Sprite*> out;
    for (int i = 0;; ++i) {
        const eng::Sprite* s = Get(prefix + std::to_string(i));
        if (!s) break;
        out.push_back(s);
    }
    return out;
}
