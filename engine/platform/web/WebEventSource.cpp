#include "engine/platform/web/WebEventSource.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng {

using Type = PlatformEvent::Type;

namespace {

Key MapKey(const char* code) {
    static const struct {
        const char* code;
        Key key;
    } table[] = {
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"BrowserBack", Key::Back},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Home", Key::Home},
        {"End", Key::End},
        {"ControlLeft", Key::Ctrl},
        {"ControlRight", Key::Ctrl},
        {"MetaLeft", Key::Ctrl},
        {"MetaRight", Key::Ctrl},
    };
    for (const auto& row : table)
        if (std::strcmp(code, row.code) == 0) return row.key;
    return Key::None;
}

// clang-format off
// The browser's back action stays in the page: one history entry of our own is put back after
// each back, and the presses are counted for the next poll.
EM_JS(void, vantor_back_listen, (), {
    if (Module.vantorBack) return;
    const back = { presses: 0 };
    Module.vantorBack = back;
    history.pushState({ vantor: 1 }, "");
    window.addEventListener("popstate", () => {
        back.presses++;
        history.pushState({ vantor: 1 }, "");
    });
});

EM_JS(int, vantor_back_take, (), {
    const back = Module.vantorBack;
    if (!back) return 0;
    const n = back.presses;
    back.presses = 0;
    return n;
});

// A hidden text field receives what the player types, so that a phone shows its keyboard and an
// input method composes Korean syllables; finished text waits in a queue for the next poll.
EM_JS(void, vantor_text_focus, (int on), {
    let t = Module.vantorText;
    if (!t) {
        const field = document.createElement("input");
        field.type = "text";
        field.autocomplete = "off";
        field.autocapitalize = "off";
        field.spellcheck = false;
        field.setAttribute("aria-hidden", "true");
        // 16px stops phones zooming in on focus; the field itself is never seen.
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;font-size:16px;border:0;padding:0;";
        document.body.appendChild(field);
        t = Module.vantorText = { field: field, queue: [], composing: false };
        const take = () => {
            if (field.value) t.queue.push(field.value);
            field.value = "";
        };
        field.addEventListener("compositionstart", () => { t.composing = true; });
        field.addEventListener("compositionend", () => { t.composing = false; take(); });
        field.addEventListener("input", (e) => { if (!t.composing && !e.isComposing) take(); });
    }
    if (on) t.field.focus({ preventScroll: true });
    else {
        t.field.value = "";
        t.field.blur();
    }
});

// The page covers the game (asking for the phone to be turned sideways).
EM_JS(int, vantor_page_covered, (), {
    return window.vantorPage && window.vantorPage.covered && window.vantorPage.covered() ? 1 : 0;
});

// The oldest queued text as a malloc'd UTF-8 string, or null.
EM_JS(char*, vantor_text_take, (), {
    const t = Module.vantorText;
    if (!t || t.queue.length === 0) return 0;
    const text = t.queue.shift();
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
});
// clang-format on

} // namespace

void WebEventSource::Attach(const char* canvasSelector) {
    Detach();
    mCanvas = canvasSelector;
    mQueue.reserve(64);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnKey);
    emscripten_set_mousedown_callback(mCanvas, this, true, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &OnMouse);
    emscripten_set_touchstart_callback(mCanvas, this, true, &OnTouch);
    emscripten_set_touchmove_callback(mCanvas, this, true, &OnTouch);
    emscripten_set_touchend_callback(mCanvas, this, true, &OnTouch);
    emscripten_set_touchcancel_callback(mCanvas, this, true, &OnTouch);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnResize);
    emscripten_set_visibilitychange_callback(this, false, &OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &OnBlur);
    emscripten_set_beforeunload_callback(this, &OnLeave);
    vantor_back_listen();
    UpdateCanvasSize();
    mQueue.clear(); // the first size is the start size, not a change
    EmscriptenVisibilityChangeEvent v;
    if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS && v.hidden) {
        mHidden = true;
        SetPaused(true);
    }
}

void WebEventSource::Detach() {
    if (!mCanvas) return;
    emscripten_html5_remove_all_event_listeners();
    mCanvas = nullptr;
}

void WebEventSource::Poll(std::vector<PlatformEvent>& out) {
    // Nobody plays behind the request to turn the phone: the game waits, as when hidden.
    const bool covered = vantor_page_covered() != 0;
    if (covered != mCovered) {
        mCovered = covered;
        SetPaused(mHidden || mCovered);
    }
    for (int n = vantor_back_take(); n > 0; --n) {
        Emit(Type::KeyDown, 0, 0, 0);
        mQueue.back().key = Key::Back;
        Emit(Type::KeyUp, 0, 0, 0);
        mQueue.back().key = Key::Back;
    }
    TakeText();
    out.insert(out.end(), mQueue.begin(), mQueue.end());
    mQueue.clear();
}

void WebEventSource::TakeText() {
    while (char* text = vantor_text_take()) {
        if (mTextInput) {
            PlatformEvent& e = mQueue.emplace_back();
            e.type = Type::Text;
            e.text = text;
        }
        std::free(text);
    }
}

void WebEventSource::StartTextInput() {
    mTextInput = true;
    vantor_text_focus(1);
}

void WebEventSource::StopTextInput() {
    mTextInput = false;
    vantor_text_focus(0);
}

void WebEventSource::UpdateCanvasSize() {
    if (!mCanvas) return;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(mCanvas, &cssW, &cssH);
    const double ratio = std::min(kMaxPixelRatio, std::max(1.0, emscripten_get_device_pixel_ratio()));
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    mCssWidth = cssW;
    mCssHeight = cssH;
    if (w == mPixelWidth && h == mPixelHeight) return;
    mPixelWidth = w;
    mPixelHeight = h;
    emscripten_set_canvas_element_size(mCanvas, w, h);
    if (mSizeHandler) mSizeHandler(w, h);
    Emit(Type::Resize, 0, static_cast<float>(w), static_cast<float>(h));
}

float WebEventSource::ToPixelsX(double cssX) const {
    return mCssWidth > 0 ? static_cast<float>(cssX * mPixelWidth / mCssWidth) : static_cast<float>(cssX);
}

float WebEventSource::ToPixelsY(double cssY) const {
    return mCssHeight > 0 ? static_cast<float>(cssY * mPixelHeight / mCssHeight) : static_cast<float>(cssY);
}

void WebEventSource::Emit(Type type, int id, float x, float y) {
    PlatformEvent& e = mQueue.emplace_back();
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
}

void WebEventSource::SetPaused(bool paused) {
    // Hidden, then left: one pause.
    if (mPaused == paused) return;
    mPaused = paused;
    Emit(paused ? Type::Pause : Type::Resume, 0, 0, 0);
    if (paused && mHidden && mHiddenHandler) mHiddenHandler();
}

int WebEventSource::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* s = static_cast<WebEventSource*>(self);
    const Key key = MapKey(e->code);
    // While the player types, letters and the space bar belong to the text field; the editing
    // keys, and letters with Control or Command (select all), are the game's field's.
    const bool editing = key == Key::Enter || key == Key::Backspace || key == Key::Escape ||
                         key == Key::Delete || key == Key::Home || key == Key::End || key == Key::Left ||
                         key == Key::Right || key == Key::Ctrl || e->ctrlKey || e->metaKey;
    const bool typing = s->mTextInput && !editing;
    if (key == Key::None || typing) return 0;
    // What was typed before this key comes before it (Enter after the name it ends).
    s->TakeText();
    if (!e->repeat) {
        s->Emit(type == EMSCRIPTEN_EVENT_KEYDOWN ? Type::KeyDown : Type::KeyUp, 0, 0, 0);
        s->mQueue.back().key = key;
    }
    // Arrows and space would scroll the page, backspace once went back in history.
    return 1;
}

int WebEventSource::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* s = static_cast<WebEventSource*>(self);
    // The canvas fills the page from its top-left, so page coordinates are canvas coordinates,
    // also for moves and releases outside it.
    const float x = s->ToPixelsX(e->clientX), y = s->ToPixelsY(e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button != 0 || s->mMouseDown) return 0;
        s->mMouseDown = true;
        s->Emit(Type::TouchDown, 0, x, y);
        return 1;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (!s->mMouseDown) return 0;
        // Released where we could not hear it (outside the window).
        if ((e->buttons & 1) == 0) {
            s->mMouseDown = false;
            s->Emit(Type::TouchUp, 0, x, y);
            return 0;
        }
        s->Emit(Type::TouchMove, 0, x, y);
        return 0;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button != 0 || !s->mMouseDown) return 0;
        s->mMouseDown = false;
        s->Emit(Type::TouchUp, 0, x, y);
        return 0;
    default:
        return 0;
    }
}

int WebEventSource::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* s = static_cast<WebEventSource*>(self);
    const Type t = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Type::TouchDown
                   : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::TouchMove
                   : type == EMSCRIPTEN_EVENT_TOUCHEND  ? Type::TouchUp
                                                        : Type::TouchCancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        if (!p.isChanged) continue;
        const int id = s->mFingers.IdOf(p.identifier, t == Type::TouchDown);
        if (id == 0) continue; // more fingers than we follow, or the rest of one we never saw land
        s->Emit(t, id, s->ToPixelsX(p.targetX), s->ToPixelsY(p.targetY));
        if (t == Type::TouchUp || t == Type::TouchCancel) s->mFingers.Lift(id);
    }
    // Handled here: no scrolling, no zoom, and no mouse events made up from the touches.
    return 1;
}

int WebEventSource::OnResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebEventSource*>(self)->UpdateCanvasSize();
    return 0;
}

int WebEventSource::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto* s = static_cast<WebEventSource*>(self);
    s->mHidden = e->hidden != 0;
    s->SetPaused(s->mHidden || s->mCovered);
    return 0;
}

int WebEventSource::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    auto* s = static_cast<WebEventSource*>(self);
    // A press another window takes over never sends its release here.
    if (s->mMouseDown) {
        s->mMouseDown = false;
        s->Emit(Type::TouchCancel, 0, 0, 0);
    }
    return 0;
}

const char* WebEventSource::OnLeave(int, const void*, void* self) {
    auto* s = static_cast<WebEventSource*>(self);
    s->mHidden = true;
    s->SetPaused(true);
    return nullptr; // no "leave this page?" question
}

} // namespace eng
