/*
 * Delivers touches to UI components in the scene's input stage. For a new touch Process raycasts,
 * moves the selection to the handler found and stores that handler in a slot under the touch id;
 * later phases go to the stored handler, wherever the touch has moved. Slots hold Refs, so a
 * handler destroyed during a press reads as null and its touch is ignored until it ends. The
 * constructor hooks the system into the scene and the input fields, and the destructor undoes
 * this.
 */
#include "engine/ui/UIEventSystem.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/EventSource.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Selectable.hpp"

namespace eng {
namespace {
// Which event system delivers a scene's touches.
struct EventSystemOfScene : SceneService {
    explicit EventSystemOfScene(Scene&) {}
    UIEventSystem* system = nullptr;
};
} // namespace

// The hook keeps the raw textInput pointer until the destructor clears it, so the event source
// must outlive this system.
UIEventSystem::UIEventSystem(Scene& scene, EventSource* textInput) : mScene(scene), mTextInput(textInput) {
    mCanvases.reserve(16);
    if (textInput)
        InputField::SetTextInputHook([textInput](bool on) {
            if (on)
                textInput->StartTextInput();
            else
                textInput->StopTextInput();
        });
    scene.Service<EventSystemOfScene>().system = this;
    scene.AddFrameStep(FrameStage::Input, this, [this] { Process(); });
}

UIEventSystem::~UIEventSystem() {
    // Cleared only while it still points here, so a system created later for the same scene stays
    // registered.
    if (auto* slot = mScene.FindService<EventSystemOfScene>(); slot && slot->system == this)
        slot->system = nullptr;
    // The frame step captured this and must not run after destruction.
    mScene.RemoveFrameSteps(this);
    if (mTextInput) InputField::SetTextInputHook(nullptr);
}

UIEventSystem* UIEventSystem::Of(const Scene& scene) {
    const auto* slot = scene.FindService<EventSystemOfScene>();
    return slot ? slot->system : nullptr;
}

Camera* UIEventSystem::camera() const {
    if (mCamera && mCamera->isActiveAndEnabled()) return mCamera;
    return Camera::FirstOf(mScene);
}

// Overlay canvases are tried first and need no camera; world-space ones follow. Each list is
// walked from its back, so the later canvas wins. mCanvases is scratch storage refilled by both
// passes, even though the method is const.
bool UIEventSystem::Raycast(Vec2 screen, UIRaycastHit& hit) const {
    Canvas::CollectRoots(mScene, CanvasRenderMode::ScreenSpaceOverlay, mCanvases);
    for (auto it = mCanvases.rbegin(); it != mCanvases.rend(); ++it) {
        Vec2 p;
        if ((*it)->ScreenToCanvas(screen, nullptr, p) && (*it)->Raycast(p, hit)) return true;
    }
    Camera* cam = camera();
    if (!cam) return false;
    Canvas::CollectRoots(mScene, CanvasRenderMode::WorldSpace, mCanvases);
    for (auto it = mCanvases.rbegin(); it != mCanvases.rend(); ++it) {
        Vec2 p;
        if ((*it)->ScreenToCanvas(screen, cam, p) && (*it)->Raycast(p, hit)) return true;
    }
    return false;
}

SceneObject* UIEventSystem::ObjectUnder(Vec2 screen) const {
    UIRaycastHit hit;
    return Raycast(screen, hit) ? &hit.graphic->sceneObject() : nullptr;
}

bool UIEventSystem::IsPointerOverUI(int touchId) const {
    const Touch* t = Input::FindTouch(touchId);
    return t && ObjectUnder(t->position) != nullptr;
}

// A cross-cast, as PointerHandler is not derived from Component; a null component gives null,
// which PressedHandler relies on for dead handlers.
PointerHandler* UIEventSystem::HandlerOf(Component* c) {
    return dynamic_cast<PointerHandler*>(c);
}

// A hit on a button's label climbs to the button. Only enabled() is checked, so a Selectable with
// interactable off is still found and keeps the touch from handlers above it.
Component* UIEventSystem::FindHandler(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->enabled() && HandlerOf(c.get())) return c.get();
    return nullptr;
}

PointerHandler* UIEventSystem::PressedHandler(int touchId) const {
    for (const Pressed& p : mPressed)
        if (p.touchId == touchId) return HandlerOf(p.handler.Get());
    return nullptr;
}

UIEventSystem::Pressed* UIEventSystem::Slot(int touchId) {
    for (Pressed& p : mPressed)
        if (p.touchId == touchId) return &p;
    return nullptr;
}

void UIEventSystem::Select(Component* c) {
    Component* old = mSelected.Get();
    if (old == c) return;
    // Stored before the callbacks, so code they run already sees the new selection. A null c, from
    // a touch on empty space, just deselects the old control.
    mSelected = c;
    if (auto* s = dynamic_cast<Selectable*>(old)) s->OnDeselect();
    if (auto* s = dynamic_cast<Selectable*>(c)) s->OnSelect();
}

void UIEventSystem::Process() {
    Camera* cam = camera();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        PointerEvent e;
        e.touchId = t.fingerId;
        e.screenPosition = t.position;
        e.delta = t.deltaPosition;
        if (t.phase == TouchPhase::Began) {
            UIRaycastHit hit;
            Component* handler =
                Raycast(t.position, hit) ? FindHandler(&hit.graphic->sceneObject()) : nullptr;
            Select(handler);
            if (!handler) continue;
            Pressed* slot = Slot(t.fingerId);
            // Free slots carry touch id -1. When none is left the touch gets no down event, and
            // its later phases are skipped for lack of a slot.
            if (!slot) slot = Slot(-1);
            if (!slot) continue;
            *slot = {t.fingerId, Ref<Component>(handler), hit.canvas};
            e.canvas = hit.canvas;
            e.canvasPosition = hit.canvasPosition;
            HandlerOf(handler)->OnPointerDown(e);
            continue;
        }
        Pressed* slot = Slot(t.fingerId);
        if (!slot) continue;
        Component* handler = slot->handler.Get();
        if (!handler) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) *slot = {};
            continue;
        }
        e.canvas = slot->canvas;
        if (e.canvas) e.canvas->ScreenToCanvas(t.position, cam, e.canvasPosition);
        if (t.phase == TouchPhase::Moved) {
            HandlerOf(handler)->OnDrag(e);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The slot is freed before the callback, so PressedHandler no longer reports this
            // touch during OnPointerUp; the copied Ref then tells whether the handler survived it.
            const Ref<Component> alive = slot->handler;
            *slot = {};
            HandlerOf(handler)->OnPointerUp(e);
            if (t.phase != TouchPhase::Ended) continue;
            // The up may have changed the UI: look again, and check the handler still lives.
            UIRaycastHit hit;
            // Sliding off a button and releasing gives an up without a click; sliding back first
            // gives both. A canceled touch never gets this far.
            if (Raycast(t.position, hit) && alive && FindHandler(&hit.graphic->sceneObject()) == handler)
                HandlerOf(handler)->OnPointerClick(e);
        }
    }
    // Forget presses whose touch vanished without an end (input reset).
    for (Pressed& p : mPressed)
        if (p.touchId >= 0 && !Input::FindTouch(p.touchId)) p = {};
}

} // namespace eng
