// One line of text the player types (the nickname). A click focuses it and starts the
// platform's text input through the hook; typed text arrives through eng::Input and goes in at
// the caret, Enter or a touch elsewhere ends the edit and fires onEndEdit. The text stays valid
// UTF-8 of at most characterLimit code points (0: no limit).
// The editing keys do what text boxes do: Backspace and Delete remove a code point before and
// after the caret (a word with Ctrl), Left/Right move it (a word with Ctrl), Home/End go to the
// ends, and Ctrl+A selects the whole text, which the next key or typed text replaces or clears.
// Held, Backspace, Delete and the arrows repeat.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/PlatformEvent.hpp"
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
    // The caret, in code points from the start; and whether the whole text is selected.
    int caretPosition() const { return mCaret; }
    bool allSelected() const { return mAllSelected; }

    static constexpr float kRepeatDelay = 0.5f; // a held key's first repeat, seconds
    static constexpr float kRepeatEvery = 0.05f;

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
    // Whether `key` acts this frame: pressed, or held long enough to repeat.
    bool Acts(Key key);
    // Byte offset of code point `index`.
    size_t ByteAt(int index) const;
    // The caret's code point index after moving one word back (-1) or forward (+1).
    int WordFrom(int index, int direction) const;
    // Removes code points [from, to); true when anything went.
    bool Erase(int from, int to);
    bool EraseSelection();

    std::string mText;
    int mCaret = 0;
    bool mAllSelected = false;
    bool mFocused = false;
    Key mHeld = Key::None; // the repeating key, and when it repeats next
    double mRepeatAt = 0;
    static inline thread_local std::function<void(bool)> sTextInputHook;
};

} // namespace eng
