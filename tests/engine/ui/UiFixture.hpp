// A scene with one screen canvas at 1920 × 1080 and helpers to place UI rectangles and to run
// frames with injected touches.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        eng::Input::Reset();
        eng::Input::SetScreenSize(1920, 1080);
        eng::Time::Reset();
        canvas = MakeCanvas("Canvas", 0);
    }
    ~UiFixture() override { eng::Input::Reset(); }

    eng::SceneObject* MakeCanvas(const std::string& name, int order,
                                 eng::CanvasRenderMode mode = eng::CanvasRenderMode::ScreenSpaceOverlay) {
        eng::SceneObject* o = scene.CreateObject(name);
        o->AddComponent<eng::RectTransform>();
        auto* c = o->AddComponent<eng::Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        if (mode == eng::CanvasRenderMode::ScreenSpaceOverlay) o->AddComponent<eng::CanvasScaler>();
        return o;
    }
    // A rectangle given by its bottom-left corner and size in the parent's units.
    eng::RectTransform* MakeRect(const std::string& name, eng::SceneObject* parent, eng::Rect r) {
        eng::SceneObject* o = scene.CreateObject(name, parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->SetFixed({0, 0}, {r.width, r.height}, {r.x, r.y});
        return rt;
    }
    eng::Image* MakeImage(const std::string& name, eng::SceneObject* parent, eng::Rect r) {
        return MakeRect(name, parent, r)->sceneObject().AddComponent<eng::Image>();
    }

    // One frame: fresh input state, the injected events, then the scene's tick.
    void Frame(const std::function<void()>& inject = {}) {
        eng::Input::BeginFrame();
        if (inject) inject();
        scene.Tick(1.0f / 60.0f);
    }
    void Tap(int id, eng::Vec2 p) {
        Frame([&] { eng::Input::TouchDown(id, p); });
        Frame([&] { eng::Input::TouchUp(id, p); });
        Frame();
    }

    eng::Scene scene;
    eng::SceneObject* canvas = nullptr;
};

} // namespace uitest
