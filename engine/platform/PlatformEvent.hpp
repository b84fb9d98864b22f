// Input and window events as backends report them, in output pixels.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

enum class Key : uint16_t {
    None,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Space,
    Escape,
    Back,
    Enter,
    Backspace,
    F11,
    Delete,
    Home,
    End,
    Ctrl, // either Control key, or Command on a Mac keyboard
    Count
};

struct PlatformEvent {
    enum class Type : uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Text,
        Resize,
        Pause,
        Resume,
        Quit
    };
    Type type = Type::Quit;
    int id = 0;         // touch id; the mouse is touch 0
    float x = 0, y = 0; // pixels from the top-left
    Key key = Key::None;
    std::string text; // UTF-8 typed text
};

} // namespace eng
