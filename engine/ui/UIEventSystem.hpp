// Delivers touches to the UI. A step of the scene's input stage, it runs first in each frame: a
// touch that began goes, as a pointer down, to the top-most raycast target under it (overlay
// canvases from the highest sortingOrder down, then world-space canvases, each from the last
// drawn graphic back), handed to the first PointerHandler on that object or its parents. The
// touch's end sends up to the same handler, then click if it ended over that handler. Each
// touch is tracked on its own, so two fingers press two buttons independently.
//
// Feed eng::Input (BeginFrame, Apply) before Scene::Tick; the hook reads it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace eng {

class Scene;
class SceneObject;
class Component;
class Camera;
class EventSource;

class UIEventSystem {
public:
    // Registers its step with `scene`; the destructor removes it, so destroy it before
    // the scene. With `textInput`, focused input fields start and stop the platform's text entry.
    explicit UIEventSystem(Scene& scene, EventSource* textInput = nullptr);
    ~UIEventSystem();
    UIEventSystem(const UIEventSystem&) = delete;
    UIEventSystem& operator=(const UIEventSystem&) = delete;

    // The event system of `scene`, or nullptr.
    static UIEventSystem* Of(const Scene& scene);

    // One frame of delivery; its frame step calls it.
    void Process();

    // Whether a raycast target lies under the touch with this id now.
    bool IsPointerOverUI(int touchId) const;
    // The top-most raycast target under a screen point (pixels, origin bottom-left), or false.
    bool Raycast(Vec2 screen, UIRaycastHit& hit) const;
    // The object of the top-most raycast target under the point, or nullptr.
    SceneObject* ObjectUnder(Vec2 screen) const;
    // The handler a touch is pressing, or nullptr.
    PointerHandler* PressedHandler(int touchId) const;
    // The control pressed last (selection), or nullptr.
    Component* selected() const { return mSelected.Get(); }

    // World-space canvases are hit through this camera; the scene's first camera when null.
    void SetCamera(Camera* camera) { mCamera = camera; }

private:
    struct Pressed {
        int touchId = -1;
        Ref<Component> handler;
        Canvas* canvas = nullptr;
    };
    static PointerHandler* HandlerOf(Component* c);
    Component* FindHandler(SceneObject* hit) const;
    Camera* camera() const;
    Pressed* Slot(int touchId);
    void Select(Component* c);

    Scene& mScene;
    EventSource* mTextInput = nullptr;
    Camera* mCamera = nullptr;
    std::array<Pressed, Input::kMaxTouches> mPressed{};
    Ref<Component> mSelected;
    mutable std::vector<Canvas*> mCanvases;
};

} // namespace eng
