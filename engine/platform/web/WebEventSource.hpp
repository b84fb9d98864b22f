// The browser's events as the engine's platform events, through emscripten's HTML5 API, in canvas
// pixels from the top-left: the left mouse button as touch 0, fingers as touches 1 and up (each
// finger keeps its id while it is down), keys, typed text from a hidden text field (so phones show
// their keyboard, and Korean input methods compose), resizes, the browser's back action as the
// back key, the tab hidden and shown again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/EventSource.hpp"
#include "engine/platform/FingerSlots.hpp"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenUiEvent;
struct EmscriptenVisibilityChangeEvent;
struct EmscriptenFocusEvent;

namespace eng {

class WebEventSource : public EventSource {
public:
    static constexpr int kMaxFingers = FingerSlots::kCount;
    // Sharper than this costs a phone's GPU four times the pixels for little to see.
    static constexpr double kMaxPixelRatio = 2.0;

    using SizeHandler = std::function<void(int width, int height)>;
    using Handler = std::function<void()>;

    // Listens on the canvas (a CSS selector, which must outlive this object) and the window.
    void Attach(const char* canvasSelector);
    void Detach();

    void Poll(std::vector<PlatformEvent>& out) override;
    void StartTextInput() override;
    void StopTextInput() override;

    // Sizes the canvas's drawing buffer to its size on the page times the pixel ratio (capped),
    // tells the size handler and queues a Resize when it changed. Attach calls it once.
    void UpdateCanvasSize();
    // Told of every new drawing-buffer size, at once (the render device follows it).
    void SetSizeHandler(SizeHandler handler) { mSizeHandler = std::move(handler); }
    // Runs inside the event when the page is hidden or left: the browser may not run another
    // frame, so the app handles the queued Pause (and saves) there and then.
    void SetHiddenHandler(Handler handler) { mHiddenHandler = std::move(handler); }

    int pixelWidth() const { return mPixelWidth; }
    int pixelHeight() const { return mPixelHeight; }
    bool paused() const { return mPaused; }

private:
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnResize(int type, const EmscriptenUiEvent* e, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static int OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
    static const char* OnLeave(int type, const void* reserved, void* self);

    void Emit(PlatformEvent::Type type, int id, float x, float y);
    // Queues the text the hidden field has collected.
    void TakeText();
    void SetPaused(bool paused);
    // CSS pixels relative to the canvas to drawing-buffer pixels.
    float ToPixelsX(double cssX) const;
    float ToPixelsY(double cssY) const;

    const char* mCanvas = nullptr;
    std::vector<PlatformEvent> mQueue;
    SizeHandler mSizeHandler;
    Handler mHiddenHandler;
    FingerSlots mFingers;
    int mPixelWidth = 0, mPixelHeight = 0;
    double mCssWidth = 0, mCssHeight = 0;
    bool mMouseDown = false;
    bool mHidden = false, mCovered = false;
    bool mPaused = false; // hidden or covered
    bool mTextInput = false;
};

} // namespace eng
