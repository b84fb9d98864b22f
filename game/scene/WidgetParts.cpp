/*
 * Assembles the screens' widgets out of scene objects and components. The makers create an object,
 * place it, give it its image or text and hand back the part the caller goes on to use, while
 * OneLine, Korean and WindowClips adjust something that already exists. Larger pieces rest on
 * smaller ones: ModalPanel uses Panel, and both MakeButton forms go through ButtonOn, which takes
 * its caption from Label. Nothing is remembered between calls; the scene holds the results.
 */
#include "game/scene/WidgetParts.hpp"

#include <algorithm>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CanvasManager.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/LocalText.hpp"

namespace widgets {

using eng::Color;
using eng::Vec2;

eng::SceneObject* ScreenCanvas(eng::Scene& scene, const char* name, int order) {
    eng::SceneObject* o = scene.CreateObject(name);
    auto* c = o->AddComponent<eng::Canvas>();
    c->sortingOrder = order;
    o->AddComponent<eng::RectTransform>();
    auto* scaler = o->AddComponent<eng::CanvasScaler>();
    // The manager has to be in the scene before the canvas is made: the scaler is registered once,
    // here, and without a manager the canvas is built but joins no list.
    if (CanvasManager* cm = o->scene().FindComponent<CanvasManager>()) cm->mpCanvas.push_back(scaler);
    return o;
}

eng::SceneObject* Panel(eng::SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos,
                        const SpriteBook& art, Color c) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, size, pos);
    parts::Image(*o, art.Get("ui/panel"), c, true);
    return o;
}

eng::TextLabel* Label(eng::SceneObject& parent, const char* name, const std::string& text, float size,
                      Vec2 anchor, Vec2 box, Vec2 pos, Color c) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, box, pos);
    eng::TextLabel* t = parts::Text(*o, text, size, c);
    t->shadow = true;
    return t;
}

eng::TextLabel* OneLine(eng::TextLabel* label, float minFontSize) {
    if (!label) return label;
    // Wrapping goes off so that a long text has to shrink instead of breaking onto a second line.
    // A null label is handed straight back, so calls can be nested.
    label->wrap = false;
    label->bestFit = true;
    label->minFontSize = minFontSize;
    return label;
}

eng::TextLabel* Korean(eng::TextLabel* label, const std::string& korean) {
    if (!label) return label;
    auto* local = label->sceneObject().AddComponent<LocalText>();
    // The English text is read from the label at this moment, so the label must already carry its
    // English wording when Korean is called.
    local->mEnglish = label->text();
    local->mKorean = korean;
    return label;
}

::Button* Korean(::Button* button, const std::string& korean) {
    // The caption is found by the child name "Text" that ButtonOn gives it. A button made with an
    // empty text has no such child and comes back unchanged, as does a null one.
    if (eng::SceneObject* caption = button ? button->sceneObject().Find("Text") : nullptr)
        Korean(caption->GetComponent<eng::TextLabel>(), korean);
    return button;
}

namespace {
::Button* ButtonOn(eng::SceneObject& parent, const char* name, const std::string& text, Vec2 anchor,
                   Vec2 size, Vec2 pos, const eng::Sprite* face, Color tint, Color textColor) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, size, pos);
    eng::Image* look = parts::Image(*o, face, tint, true);
    auto* b = o->AddComponent<::Button>();
    b->targetGraphic = look;
    // Added before the button is returned, so the click sound is there whatever listeners the
    // caller adds later.
    b->onClick.AddListener([] { SoundManager::Effect_Click(); });
    // An empty text makes no child at all, which leaves the face free for icons, as on the
    // result's bonus button.
    if (!text.empty()) Label(*o, "Text", text, 46, {0.5f, 0.5f}, size, {}, textColor);
    return b;
}
} // namespace

::Button* MakeButton(eng::SceneObject& parent, const char* name, const std::string& text, Vec2 anchor,
                     Vec2 size, Vec2 pos, const SpriteBook& art, Color c) {
    return ButtonOn(parent, name, text, anchor, size, pos, art.Get("ui/button"), c, Color::Rgba8(10, 20, 40));
}

::Button* MakeButton(eng::SceneObject& parent, const char* name, const std::string& text, Vec2 anchor,
                     Vec2 size, Vec2 pos, const SpriteBook& art, Face face) {
    switch (face) {
    case Face::Gold:
        return ButtonOn(parent, name, text, anchor, size, pos, art.Get("ui/button_gold"), Color::White(),
                        Color::Rgba8(60, 30, 0));
    case Face::Red:
        return ButtonOn(parent, name, text, anchor, size, pos, art.Get("ui/button_red"), Color::White(),
                        Color::White());
    case Face::Grey:
        // Grey leaves the switch for the return below, which also catches a value outside the
        // enum, so every path yields a button.
        break;
    }
    return ButtonOn(parent, name, text, anchor, size, pos, art.Get("ui/button_grey"), Color::White(),
                    Color::White());
}

eng::Image* Gauge(eng::SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, Color fill,
                  const SpriteBook& art) {
    eng::SceneObject* back = parts::Child(parent, name);
    parts::Rect(*back, anchor, size, pos);
    parts::Image(*back, art.Get("ui/gauge_back"), Color{0, 0, 0, 0.6f});
    eng::SceneObject* f = parts::Child(*back, "Fill");
    // The inset leaves a rim of the back visible around the fill: a gauge of 820 by 34 keeps 812
    // by 26 for it.
    f->AddComponent<eng::RectTransform>()->SetStretch(4, 4, 4, 4);
    eng::Image* img = parts::Image(*f, art.Get("ui/gauge_fill"), fill);
    img->type = eng::Image::Type::Filled;
    img->fillMethod = eng::Image::FillMethod::Horizontal;
    // The gauge starts empty. The caller moves it through fillAmount on the returned image, which
    // is the fill and not the back.
    img->fillAmount = 0;
    return img;
}

eng::SceneObject* ModalPanel(eng::SceneObject& canvas, const char* name, Vec2 size, const SpriteBook& art,
                             eng::SceneObject*& window) {
    // `window` receives the full-screen root, while the return value is the panel inside it.
    // Contents belong on the panel; the clips go on the root, so that shade, backing and panel
    // fade together.
    window = parts::Child(canvas, name);
    window->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*window, nullptr, Color{0.01f, 0.02f, 0.06f, 0.6f}, true)->shade = true;
    // The panel's picture lets what lies behind show through; a solid backing inside its rounded
    // border keeps the window's text clear of the screen under it. The backing has the colour the
    // picture's middle had over it, and the middle is left out: one layer of pixels there, not
    // two, and what the backing hides is not drawn at all.
    eng::SceneObject* backing = parts::Child(*window, "Backing");
    // 36 less in each direction is 18 on each side: a window of 1000 by 680 gets a backing of 964
    // by 644.
    parts::Rect(*backing, {0.5f, 0.5f}, {size.x - 36, size.y - 36});
    parts::Image(*backing, nullptr, Color::Rgba8(2, 5, 17));
    eng::SceneObject* panel =
        Panel(*window, "Panel", {0.5f, 0.5f}, size, {0, 0}, art, Color::Rgba8(16, 28, 54));
    panel->GetComponent<eng::Image>()->fillCenter = false;
    return panel;
}

void WindowClips(eng::SceneObject& window) {
    constexpr float kOpen = 0.18f, kClose = 0.14f;
    auto* player = window.AddComponent<eng::AnimationPlayer>();
    // A group already on the window is reused, so that a single alpha governs the fade.
    eng::CanvasGroup* group = window.GetComponent<eng::CanvasGroup>();
    if (!group) group = window.AddComponent<eng::CanvasGroup>();
    eng::Transform* t = &window.transform();
    player->AddClip("Open", eng::AnimationClip(kOpen, false, [t, group](float time) {
                        // Time past the clip's length is held at k = 1, so the window settles
                        // exactly at full size and opacity. Halfway, at 0.09 s, k is 0.5, which
                        // gives scale 0.95 and alpha 0.5.
                        const float k = std::min(1.0f, time / kOpen);
                        const float s = 0.9f + 0.1f * k;
                        t->SetLocalScale({s, s, 1});
                        group->alpha = k;
                    }));
    player->AddClip("Close", eng::AnimationClip(kClose, false, [t, group](float time) {
                        // The clip ends at scale 0.94 and alpha 0 and leaves them there. Playing
                        // Open again starts from its own values, 0.9 and 0, so nothing has to be
                        // reset in between.
                        const float k = std::min(1.0f, time / kClose);
                        const float s = 1.0f - 0.06f * k;
                        t->SetLocalScale({s, s, 1});
                        group->alpha = 1.0f - k;
                    }));
}

} // namespace widgets
