// The title card shown at start; it hands over to the hangar two seconds later. A plain part of
// the intro screen, not a window: while it shows, the back key is ignored by the screens under it.
#pragma once

#include "engine/core/Wait.hpp"
#include "game/aircraft/ObjectBase.hpp"

class UIWindowIntro : public ObjectBase {
public:
    void Start() override;

private:
    eng::Routine ToHangar();
    eng::Wait mDelay{2.0f};
};
