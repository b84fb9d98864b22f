/*
 * Edits one line of UTF-8 text from keyboard state while focused, and hands the result to a label.
 * Update applies keys and typed text to mText, mCaret and mAllSelected, and LateUpdate copies
 * these to the label, focused or not. The caret is an index in characters, so ByteAt must convert
 * it before the string is cut. A selection is all of the text or nothing.
 */
#include "engine/ui/InputField.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Utf8.hpp"
#include "engine/ui/TextLabel.hpp"

namespace eng {

namespace {

bool IsSpaceAt(const std::string& text, size_t byte) {
    return text[byte] == ' ';
}

} // namespace

// Replaces the text without firing onValueChanged, and puts the caret at the end.
void InputField::SetText(std::string_view text) {
    mText.clear();
    Utf8::AppendValid(mText, text, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0);
    mCaret = static_cast<int>(Utf8::Count(mText));
    mAllSelected = false;
}

size_t InputField::ByteAt(int index) const {
    return Utf8::PrefixBytes(mText, static_cast<size_t>(std::max(0, index)));
}

// Returns the target index and moves nothing. From the end of "hello world" plus two spaces, index
// 13, going back skips the spaces to 11 and the word to 6. Only the plain space separates words.
int InputField::WordFrom(int index, int direction) const {
    const int count = static_cast<int>(Utf8::Count(mText));
    // Spaces next to the caret first, then the word beyond them.
    const auto spaceAt = [&](int i) { return IsSpaceAt(mText, ByteAt(i)); };
    if (direction < 0) {
        while (index > 0 && spaceAt(index - 1)) --index;
        while (index > 0 && !spaceAt(index - 1)) --index;
    } else {
        while (index < count && spaceAt(index)) ++index;
        while (index < count && !spaceAt(index)) ++index;
    }
    return index;
}

bool InputField::Erase(int from, int to) {
    // Clamping lets callers pass caret - 1 or caret + 1 unchecked: Backspace at 0 asks for -1 to
    // 0, which is empty and returns false.
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(Utf8::Count(mText)));
    if (from >= to) return false;
    const size_t a = ByteAt(from), b = ByteAt(to);
    mText.erase(a, b - a);
    mCaret = from;
    return true;
}

bool InputField::EraseSelection() {
    if (!mAllSelected) return false;
    mAllSelected = false;
    return Erase(0, static_cast<int>(Utf8::Count(mText)));
}

// True on the frame of the press, then again at each repeat while the key stays down. It holds one
// repeating key, so a newer press takes over from the older one.
bool InputField::Acts(Key key) {
    if (Input::GetKeyDown(key)) {
        mHeld = key;
        mRepeatAt = Time::unscaledTime + kRepeatDelay;
        return true;
    }
    if (mHeld != key || !Input::GetKey(key) || Time::unscaledTime < mRepeatAt) return false;
    // Steps from the planned time, not from now, so uneven frames do not slow the average repeat
    // rate.
    mRepeatAt += kRepeatEvery;
    return true;
}

void InputField::SetFocus(bool focused) {
    // The hook hears only real changes of focus.
    if (mFocused == focused) return;
    mFocused = focused;
    if (sTextInputHook) sTextInputHook(focused);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) SetFocus(true);
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    // Focus goes first, so a second call, from a handler or a later deselect, returns early and
    // onEndEdit fires once per edit.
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
    // Goes straight to SetFocus, so disabling the field ends the edit without onEndEdit.
    SetFocus(false);
}

void InputField::Update() {
    if (!mFocused) return;
    if (mHeld != Key::None && !Input::GetKey(mHeld)) mHeld = Key::None;
    const auto length = [&] { return static_cast<int>(Utf8::Count(mText)); };
    mCaret = std::clamp(mCaret, 0, length());
    const bool word = Input::GetKey(Key::Ctrl);
    bool changed = false;
    if (word && Input::GetKeyDown(Key::A)) mAllSelected = !mText.empty();
    if (Acts(Key::Backspace))
        changed = EraseSelection() || Erase(word ? WordFrom(mCaret, -1) : mCaret - 1, mCaret);
    // The erasing stands before changed so that it runs even when Backspace has already changed
    // the text.
    if (Acts(Key::Delete))
        changed = EraseSelection() || Erase(mCaret, word ? WordFrom(mCaret, 1) : mCaret + 1) || changed;
    // Moving the caret ends the selection at that side, as text boxes do.
    const auto move = [&](int to) {
        mCaret = std::clamp(to, 0, length());
        mAllSelected = false;
    };
    if (Acts(Key::Left)) move(mAllSelected ? 0 : word ? WordFrom(mCaret, -1) : mCaret - 1);
    if (Acts(Key::Right)) move(mAllSelected ? length() : word ? WordFrom(mCaret, 1) : mCaret + 1);
    if (Input::GetKeyDown(Key::Home)) move(0);
    if (Input::GetKeyDown(Key::End)) move(length());
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        changed = EraseSelection() || changed;
        // Typed text goes in at the caret by cutting off the tail, appending, and joining the tail
        // again. With a limit of 5 and "abcd" at caret 2, the tail "cd" counts 2 and the append
        // gets a limit of 3.
        const size_t at = ByteAt(mCaret);
        const std::string tail = mText.substr(at);
        mText.resize(at);
        const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
        const size_t tailCount = Utf8::Count(tail);
        // What is after the caret keeps its room. (A limit of 0 means none to AppendValid, so a
        // full field must take nothing rather than everything.)
        size_t added = 0;
        if (limit == 0 || tailCount < limit)
            added = Utf8::AppendValid(mText, typed, limit == 0 ? 0 : limit - tailCount);
        mText += tail;
        mCaret += static_cast<int>(added);
        changed = added > 0 || changed;
    }
    if (changed) onValueChanged.Invoke(mText);
    // Comes last, so text typed in the same frame is included and onValueChanged fires before
    // onEndEdit.
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::LateUpdate() {
    ApplyTint();
    if (textComponent) {
        textComponent->SetText(mText);
        // The caret blinks while the field has focus; a selection stands in for it.
        textComponent->showCaret = mFocused && !mAllSelected && std::fmod(Time::unscaledTime, 1.0) < 0.5;
        textComponent->caretIndex = mCaret;
        textComponent->showSelection = mFocused && mAllSelected;
    }
    // The hint shows only while the field is both empty and unfocused.
    if (placeholder) placeholder->SetEnabled(mText.empty() && !mFocused);
}

} // namespace eng
