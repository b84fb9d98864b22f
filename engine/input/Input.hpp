// This frame's touches, keys and back key, built from platform events. The mouse is touch 0.
// Screen positions are in pixels with the origin at the bottom-left, as the camera expects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/platform/PlatformEvent.hpp"

namespace eng {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{}; // pixels, origin bottom-left
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;

    // Ends last frame's finished touches and clears per-frame flags. Call before feeding events.
    static void BeginFrame();
    static void Apply(const PlatformEvent& e);

    // Direct injection for tests and tools; y is measured from the bottom of the screen here.
    static void TouchDown(int id, Vec2 position);
    static void TouchMove(int id, Vec2 position);
    static void TouchUp(int id, Vec2 position);
    static void KeyDown(Key k);
    static void KeyUp(Key k);
    // Text typed this frame (UTF-8, as the platform delivered it).
    static void AddText(std::string_view utf8) { sInputString.append(utf8); }
    static const std::string& inputString() { return sInputString; }

    static int touchCount() { return sCount; }
    static const Touch& GetTouch(int index) { return sTouches[index]; }
    // The touch with this id, or nullptr.
    static const Touch* FindTouch(int fingerId);

    static bool GetKey(Key k) { return sKeys[static_cast<size_t>(k)]; }
    static bool GetKeyDown(Key k) { return sKeysDown[static_cast<size_t>(k)]; }
    // Escape on desktops, the back key on Android.
    static bool GetBackKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

    static void SetScreenSize(int width, int height) {
        sScreenWidth = width;
        sScreenHeight = height;
    }
    static int screenWidth() { return sScreenWidth; }
    static int screenHeight() { return sScreenHeight; }

    static void Reset();

private:
    struct Slot {
        Touch touch;
        bool endPending = false; // ended in the same frame it began: report Began first
    };
    static Slot* FindSlot(int id);

    static thread_local std::array<Touch, kMaxTouches> sTouches;
    static thread_local std::array<Slot, kMaxTouches> sSlots;
    static thread_local int sSlotCount;
    static thread_local int sCount;
    static thread_local std::array<bool, static_cast<size_t>(Key::Count)> sKeys;
    static thread_local std::array<bool, static_cast<size_t>(Key::Count)> sKeysDown;
    static thread_local int sScreenWidth, sScreenHeight;
    static inline thread_local std::string sInputString;
    static void Publish();
};

} // namespace eng
