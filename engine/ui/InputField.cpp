#include "engine/ui/InputField.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Utf8.hpp"
#include "engine/ui/TextLabel.hpp"

namespace eng {

void InputField::SetText(std::string_view text) {
    mText.clear();
    Utf8::AppendValid(mText, text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0);
}

void InputField::SetFocus(bool focused) {
    if (mFocused == focused) return;
    mFocused = focused;
    if (sTextInputHook) sTextInputHook(focused);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) SetFocus(true);
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    SetFocus(false);
    onEndEdit.Invoke(mText);
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    SetFocus(false);
}

void InputField::Update() {
    if (!mFocused) return;
    bool changed = false;
    if (Input::GetKeyDown(Key::Backspace) && !mText.empty()) {
        Utf8::PopBack(mText);
        changed = true;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
        changed = Utf8::AppendValid(mText, typed, limit) > 0 || changed;
    }
    if (changed) onValueChanged.Invoke(mText);
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::LateUpdate() {
    ApplyTint();
    if (textComponent) {
        textComponent->SetText(mText);
        // The caret blinks at the end while the field has focus.
        textComponent->showCaret = mFocused && std::fmod(Time::unscaledTime, 1.0) < 0.5;
    }
    if (placeholder) placeholder->SetEnabled(mText.empty() && !mFocused);
}

} // namespace eng
