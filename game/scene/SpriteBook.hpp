// The game's pictures by name, as the scene builds them into the atlas. Without art (headless
// runs) every look-up reads empty and objects simply draw nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

class SpriteBook {
public:
    void Add(const std::string& name, const eng::Sprite& s) { mSprites[name] = s; }
    // nullptr when the picture does not exist.
    const eng::Sprite* Get(const std::string& name) const {
        auto it = mSprites.find(name);
        return it == mSprites.end() ? nullptr : &it->second;
    }
    // Frames "prefix0", "prefix1", … for as long as they exist; without pictures, the set's length
    // in empty frames (an effect plays as long headless as on screen).
    std::vector<const eng::Sprite*> Frames(const std::string& prefix) const;
    bool empty() const { return mSprites.empty(); }
    size_t size() const { return mSprites.size(); }

private:
    std::map<std::string, eng::Sprite> mSprites;
};
