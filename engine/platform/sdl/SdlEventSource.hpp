// SDL2's events as the engine's platform events, in output pixels from the top-left: the left
// mouse button as touch 0, fingers as touches 1 and up, keys, typed text, resizes, going to
// the background and back, and quitting.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/EventSource.hpp"
#include "engine/platform/FingerSlots.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class SdlEventSource : public EventSource {
public:
    static constexpr int kMaxFingers = FingerSlots::kCount;

    SdlEventSource() = default;
    ~SdlEventSource() override;
    SdlEventSource(const SdlEventSource&) = delete;
    SdlEventSource& operator=(const SdlEventSource&) = delete;

    // Window and renderer convert window coordinates into output pixels (they differ on HiDPI screens).
    void Attach(SDL_Window* window, SDL_Renderer* renderer);
    // Runs the moment the system says the app goes to the background (Android's pause, iOS's
    // resign), inside SDL's own handling of it: Android blocks the event loop right after, so a
    // save that waited for the next poll would come only once the player is back, if ever.
    void SetBackgroundHandler(std::function<void()> handler);
    void Poll(std::vector<PlatformEvent>& out) override;
    void StartTextInput() override;
    void StopTextInput() override;

    // The engine event(s) for one SDL event, appended to `out`; exposed for the poll loop and tests.
    void Translate(const SDL_Event& e, std::vector<PlatformEvent>& out);

    // Synthetic events on SDL's own queue, as if the system had sent them, for tests and input
    // replays. Mouse positions are window coordinates; finger positions are 0..1 of the window.
    // EnterBackground and EnterForeground as desktops and iOS send them; Android sends all four,
    // in the order WillEnterBackground (EnterBackground), DidEnterBackground, WillEnterForeground,
    // DidEnterForeground (EnterForeground).
    enum class WindowChange : uint8_t {
        Resized,
        Minimized,
        Restored,
        EnterBackground,
        DidEnterBackground,
        WillEnterForeground,
        EnterForeground
    };
    static void PushMouseButton(bool down, int x, int y);
    static void PushMouseMotion(int x, int y, bool leftHeld);
    // `phase` is TouchDown, TouchMove or TouchUp.
    static void PushFinger(PlatformEvent::Type phase, int64_t fingerId, float nx, float ny);
    // `keyName` as SDL names keys: "W", "Left", "Space", "Escape", "AC Back", "F11".
    static void PushKey(bool down, const char* keyName, bool repeat = false);
    static void PushText(const std::string& utf8);
    static void PushWindowChange(SDL_Window* window, WindowChange change, int width = 0, int height = 0);
    static void PushQuit();

    bool paused() const { return mPaused; }

private:
    void WindowToPixels(float wx, float wy, float& px, float& py) const;
    void OutputSize(int& w, int& h) const;
    void Emit(std::vector<PlatformEvent>& out, PlatformEvent::Type type, int id, float x, float y);
    void SetPaused(std::vector<PlatformEvent>& out, bool paused);
    static int Watch(void* self, SDL_Event* e);

    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    FingerSlots mFingers;
    std::function<void()> mBackground;
    bool mWatching = false;
    bool mMouseDown = false;
    bool mPaused = false;
};

} // namespace eng
