// The game's push button: the engine button plus a "Pressed" animator flag while held.
#pragma once

#include "engine/ui/Button.hpp"

namespace eng {
class Animator;
}

class Button : public eng::Button {
public:
    void OnPointerDown(const eng::PointerEvent& e) override;
    void OnPointerUp(const eng::PointerEvent& e) override;

private:
    eng::Animator* Anim() const;
};
