// A pressable control: onDown fires when a touch goes down on it, onClick when the touch comes
// up over it again. Only touches drive it; there is no keyboard navigation.
#pragma once

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace eng {

class Button : public Selectable {
public:
    UIEvent<> onClick;
    UIEvent<> onDown;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
};

} // namespace eng
