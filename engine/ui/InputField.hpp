// One line of text the player types (the nickname). A click focuses it and starts the
// platform's text input through the hook; typed text arrives through eng::Input, backspace
// removes a code point, Enter or a touch elsewhere ends the edit and fires onEndEdit. The text
// stays valid UTF-8 of at most characterLimit code points (0: no limit).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace eng {

class TextLabel;

class InputField : public Selectable {
public:
    TextLabel* textComponent = nullptr; // shows the text
    TextLabel* placeholder = nullptr;   // shown while the text is empty and not focused
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return mText; }
    // Keeps the valid part within the limit; does not fire events.
    void SetText(std::string_view text);
    bool isFocused() const { return mFocused; }

    void ActivateInputField();
    // Ends the edit: stops text input and fires onEndEdit.
    void DeactivateInputField();

    // Called with true when a field gains focus and false when it loses it; the app connects it
    // to EventSource::StartTextInput / StopTextInput.
    static void SetTextInputHook(std::function<void(bool active)> hook) { sTextInputHook = std::move(hook); }

    void OnPointerClick(const PointerEvent&) override;
    void OnDeselect() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetFocus(bool focused);

    std::string mText;
    bool mFocused = false;
    static inline thread_local std::function<void(bool)> sTextInputHook;
};

} // namespace eng
