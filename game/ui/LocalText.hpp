// A fixed caption in both of the game's languages: the label shows the Korean text on Korean
// devices and the English one elsewhere, from the moment it is first shown.
#pragma once

#include <string>

#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class TextLabel;
}

class LocalText : public ObjectBase {
public:
    std::string mEnglish;
    std::string mKorean;

    void OnEnable() override;
    // Writes the text of the chosen language into the label on this object.
    void Apply();

private:
    eng::Ref<eng::TextLabel> mLabel;
};
