/*
 * Drains SDL's queue into engine events, turning mouse and finger positions into output pixels on
 * the way. Poll hands queued events to Translate, which drops those without an engine counterpart
 * and keeps a little state (button held, fingers down, paused) to suppress duplicates and
 * unmatched releases. A second path bypasses polling: Watch calls the background handler while SDL
 * is still queuing the event. The Push functions feed both paths through SDL's own queue. Attach
 * has to come before polling, since positions are scaled by the sizes of the window and renderer.
 */
#include "engine/platform/sdl/SdlEventSource.hpp"

#include <SDL.h>

#include <cstring>

namespace eng {

using Type = PlatformEvent::Type;

namespace {

// Works on keycodes, which follow the keyboard layout, so W is the key that types w wherever it
// sits. Unlisted keys become None, which Translate drops.
Key MapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_w:
        return Key::W;
    case SDLK_a:
        return Key::A;
    case SDLK_s:
        return Key::S;
    case SDLK_d:
        return Key::D;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Back; // Android's back button, through SDL
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_F11:
        return Key::F11;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    // Command and Windows keys count as Ctrl too, so a shortcut check needs only one key.
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LGUI:
    case SDLK_RGUI:
        return Key::Ctrl;
    default:
        return Key::None;
    }
}

} // namespace

// Clearing the handler also removes the watch; otherwise SDL would go on calling Watch with a
// pointer to a destroyed object.
SdlEventSource::~SdlEventSource() {
    SetBackgroundHandler(nullptr);
}

void SdlEventSource::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    mWindow = window;
    mRenderer = renderer;
}

void SdlEventSource::SetBackgroundHandler(std::function<void()> handler) {
    mBackground = std::move(handler);
    // A watch sees each event as it is queued, pushed ones included.
    if (mBackground && !mWatching) SDL_AddEventWatch(&SdlEventSource::Watch, this);
    // SDL finds the watch by callback and user data together, so both must match the pair that was
    // added. Replacing one handler with another keeps the existing registration.
    if (!mBackground && mWatching) SDL_DelEventWatch(&SdlEventSource::Watch, this);
    mWatching = static_cast<bool>(mBackground);
}

// SDL calls this on the thread that queues the event, which need not be the polling one. One trip
// to the background can run the handler twice, for the "will" and the "did" event, so the handler
// must tolerate repeats.
int SdlEventSource::Watch(void* self, SDL_Event* e) {
    auto* s = static_cast<SdlEventSource*>(self);
    if ((e->type == SDL_APP_WILLENTERBACKGROUND || e->type == SDL_APP_DIDENTERBACKGROUND ||
         e->type == SDL_APP_TERMINATING) &&
        s->mBackground)
        s->mBackground();
    // SDL ignores a watch's result; the event stays queued and Poll still sees it.
    return 0;
}

void SdlEventSource::StartTextInput() {
    SDL_StartTextInput();
}
void SdlEventSource::StopTextInput() {
    SDL_StopTextInput();
}

// Appends to the caller's list without clearing it, and returns once the queue is empty.
void SdlEventSource::Poll(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

// The renderer is asked first because it answers in pixels, while the window answers in its own
// coordinates. Both sizes stay 0 when nothing is attached.
void SdlEventSource::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (mRenderer)
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
    else if (mWindow)
        SDL_GetWindowSize(mWindow, &w, &h);
}

// Scales by the ratio of output to window size: with an 800-wide window and a 1600-wide output, x
// 100 becomes 200. Without a window, or with a zero size, positions pass through unchanged, which
// also avoids dividing by zero.
void SdlEventSource::WindowToPixels(float wx, float wy, float& px, float& py) const {
    px = wx;
    py = wy;
    if (!mWindow) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    OutputSize(ow, oh);
    if (ww > 0 && wh > 0 && ow > 0 && oh > 0) {
        px = wx * static_cast<float>(ow) / static_cast<float>(ww);
        py = wy * static_cast<float>(oh) / static_cast<float>(wh);
    }
}

void SdlEventSource::Emit(std::vector<PlatformEvent>& out, Type type, int id, float x, float y) {
    PlatformEvent& pe = out.emplace_back();
    pe.type = type;
    pe.id = id;
    pe.x = x;
    pe.y = y;
}

void SdlEventSource::SetPaused(std::vector<PlatformEvent>& out, bool paused) {
    // Minimising and going to the background can both arrive for one change; report it once.
    if (mPaused == paused) return;
    mPaused = paused;
    Emit(out, paused ? Type::Pause : Type::Resume, 0, 0, 0);
}

void SdlEventSource::Translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also make mouse events; the finger events already reported them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == mMouseDown) break; // an up without a down (pressed outside the window)
        mMouseDown = down;
        float x, y;
        WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
        Emit(out, down ? Type::TouchDown : Type::TouchUp, 0, x, y);
        break;
    }
    case SDL_MOUSEMOTION: {
        // Motion without the button held is hovering, which has no touch equivalent.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
        float x, y;
        WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
        Emit(out, Type::TouchMove, 0, x, y);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The second argument is true only for a landing finger; motions and lifts must belong to
        // one already followed.
        const int id = mFingers.IdOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id == 0) break; // more fingers than we follow, or the rest of one we never saw land
        int w, h;
        OutputSize(w, h);
        // SDL gives finger positions as 0..1 of the window, so they scale straight to pixels: 0.5
        // on a 1920-wide output is 960.
        const float x = e.tfinger.x * static_cast<float>(w), y = e.tfinger.y * static_cast<float>(h);
        const Type t = e.type == SDL_FINGERDOWN ? Type::TouchDown
                       : e.type == SDL_FINGERUP ? Type::TouchUp
                                                : Type::TouchMove;
        Emit(out, t, id, x, y);
        // The finger is let go only after its up event has gone out under the same id.
        if (t == Type::TouchUp) mFingers.Lift(id);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break; // held keys are state; repeats would read as new presses
        const Key k = MapKey(e.key.keysym.sym);
        if (k == Key::None) break;
        PlatformEvent& pe = out.emplace_back();
        pe.type = e.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        pe.key = k;
        break;
    }
    // Typed characters come separately from keys: with text input on, pressing W can give both a
    // KeyDown and a Text event.
    case SDL_TEXTINPUT: {
        PlatformEvent& pe = out.emplace_back();
        pe.type = Type::Text;
        pe.text = e.text.text;
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w, h;
            OutputSize(w, h);
            // With no usable output size, the size carried by the event itself stands in. Resize
            // events carry width in x and height in y.
            if (w <= 0 || h <= 0) {
                w = e.window.data1;
                h = e.window.data2;
            }
            Emit(out, Type::Resize, 0, static_cast<float>(w), static_cast<float>(h));
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(out, true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            SetPaused(out, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A press that another window takes over never sends its up here.
            if (mMouseDown) {
                // Clearing the flag also makes a late release fail the check above, so a cancelled
                // touch gets no up as well.
                mMouseDown = false;
                Emit(out, Type::TouchCancel, 0, 0, 0);
            }
            break;
        default:
            break;
        }
        break;
    // Whichever of the two arrives first makes the pause event; SetPaused swallows the other.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        SetPaused(out, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(out, false);
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        Emit(out, Type::Quit, 0, 0, 0);
        break;
    default:
        break;
    }
}

// The zeroed event leaves the mouse id at 0, which is not SDL's touch mouse, so Translate treats
// it as a real button.
void SdlEventSource::PushMouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void SdlEventSource::PushMouseMotion(int x, int y, bool leftHeld) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // Translate doesn't read this state: a move is reported only if a button press was translated
    // before it.
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void SdlEventSource::PushFinger(PlatformEvent::Type phase, int64_t fingerId, float nx, float ny) {
    SDL_Event e{};
    e.type = phase == Type::TouchDown ? SDL_FINGERDOWN
             : phase == Type::TouchUp ? SDL_FINGERUP
                                      : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

void SdlEventSource::PushKey(bool down, const char* keyName, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // An unknown name gives an unknown keycode, which MapKey turns into None, so no engine event
    // follows.
    e.key.keysym.sym = SDL_GetKeyFromName(keyName);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

void SdlEventSource::PushText(const std::string& utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than SDL's fixed buffer holds; the zeroed event supplies the
    // terminator.
    std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
}

void SdlEventSource::PushWindowChange(SDL_Window* window, WindowChange change, int width, int height) {
    SDL_Event e{};
    switch (change) {
    case WindowChange::EnterBackground:
        e.type = SDL_APP_WILLENTERBACKGROUND;
        break;
    case WindowChange::DidEnterBackground:
        e.type = SDL_APP_DIDENTERBACKGROUND;
        break;
    case WindowChange::WillEnterForeground:
        e.type = SDL_APP_WILLENTERFOREGROUND;
        break;
    case WindowChange::EnterForeground:
        e.type = SDL_APP_DIDENTERFOREGROUND;
        break;
    default:
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window ? SDL_GetWindowID(window) : 0;
        e.window.event = change == WindowChange::Resized     ? SDL_WINDOWEVENT_SIZE_CHANGED
                         : change == WindowChange::Minimized ? SDL_WINDOWEVENT_MINIMIZED
                                                             : SDL_WINDOWEVENT_RESTORED;
        // Translate uses these only when OutputSize finds no size, so an attached window reports
        // its real one instead.
        e.window.data1 = width;
        e.window.data2 = height;
        break;
    }
    // For background changes Watch runs inside this call, so the handler has finished before it
    // returns, while the Pause event waits for the next Poll.
    SDL_PushEvent(&e);
}

void SdlEventSource::PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace eng
