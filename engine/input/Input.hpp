// This frame's touches, keys and back key, built from platform events. The mouse is touch 0.
// Screen positions are in pixels with the origin at the bottom-left, as the camera expects.
// Each scene has its own input state; Input reaches the current scene's (or, before any scene
// exists on the thread, one of the thread's own).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/SceneService.hpp"
#include "engine/platform/PlatformEvent.hpp"

namespace eng {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{}; // pixels, origin bottom-left
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

class Scene;

// One scene's touches and keys.
class InputState : public SceneService {
public:
    static constexpr int kMaxTouches = 10;
    InputState() = default;
    explicit InputState(Scene&) {}

private:
    friend class Input;
    struct Slot {
        Touch touch;
        bool endPending = false; // ended in the same frame it began: report Began first
    };
    std::array<Touch, kMaxTouches> touches{};
    std::array<Slot, kMaxTouches> slots{};
    int slotCount = 0;
    int count = 0;
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};
    std::string inputString;
};

class Input {
public:
    static constexpr int kMaxTouches = InputState::kMaxTouches;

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
    static void AddText(std::string_view utf8) { State().inputString.append(utf8); }
    static const std::string& inputString() { return State().inputString; }

    static int touchCount() { return State().count; }
    static const Touch& GetTouch(int index) { return State().touches[index]; }
    // The touch with this id, or nullptr.
    static const Touch* FindTouch(int fingerId);

    static bool GetKey(Key k) { return State().keys[static_cast<size_t>(k)]; }
    static bool GetKeyDown(Key k) { return State().keysDown[static_cast<size_t>(k)]; }
    // Escape on desktops, the back key on Android.
    static bool GetBackKeyDown() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

    // The current scene's screen (see Scene::SetScreenSize): a render device sets it each frame;
    // headless runs and tests set it here.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    static void Reset();

private:
    using Slot = InputState::Slot;
    static InputState& State();
    static Slot* FindSlot(int id);
    static void Publish();
};

} // namespace eng
