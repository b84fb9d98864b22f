/*
 * Checks what a CanvasGroup does to the objects beneath it: its alpha multiplies into what they
 * draw, and its interactable flag gates their buttons. The alpha test renders the scene and reads
 * colours back from the headless device's vertices; the button test asks IsInteractable directly
 * and runs a frame only after destroying objects. The device, atlas and renderer are fixture
 * members built from one another, so their declaration order matters.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace {

class CanvasGroupTest : public uitest::UiFixture {
protected:
    std::vector<uint8_t> Alphas() {
        renderer.Render();
        std::vector<uint8_t> out;
        // An image here is one quad of four vertices, so the first vertex of each quad is enough;
        // alpha sits in the top byte of the colour.
        for (size_t i = 0; i < device.vertices().size(); i += 4)
            out.push_back(device.vertices()[i].color >> 24);
        return out;
    }
    eng::HeadlessRenderDevice device{1920, 1080};
    eng::TextureAtlas atlas{device, 64};
    eng::Renderer renderer{scene, device, atlas};
};

} // namespace

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaOverTheirSubtreeOnly) {
    eng::Image* outer = MakeImage("Window", canvas, {0, 0, 800, 600});
    eng::Image* inner = MakeImage("Panel", &outer->sceneObject(), {10, 10, 100, 100});
    eng::Image* leaf = MakeImage("Icon", &inner->sceneObject(), {0, 0, 10, 10});
    leaf->color = {1, 1, 1, 0.5f};
    MakeImage("Sibling", canvas, {900, 0, 10, 10});
    outer->sceneObject().AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    inner->sceneObject().AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    // In draw order, parent before child: 0.5 gives 127.5, rounded to 128; 0.5 × 0.5 gives 64; the
    // icon's own 0.5 on top of that gives 32; the sibling, outside both groups, keeps 255.
    EXPECT_EQ(Alphas(), (std::vector<uint8_t>{128, 64, 32, 255}));

    outer->sceneObject().GetComponent<eng::CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Alphas(), (std::vector<uint8_t>{255})) << "a hidden window draws nothing";
    outer->sceneObject().GetComponent<eng::CanvasGroup>()->SetEnabled(false);
    EXPECT_EQ(Alphas().size(), 4u) << "a disabled group has no effect";
}

// A closed group switches off the controls below it, and only those, for as long as it is on;
// groups coming and going (switched off, on an object switched off, destroyed) leave the rest right.
TEST_F(CanvasGroupTest, AClosedGroupSwitchesOffTheControlsBelowItWhileItIsOn) {
    eng::Image* window = MakeImage("Window", canvas, {0, 0, 800, 600});
    eng::Image* panel = MakeImage("Panel", &window->sceneObject(), {10, 10, 100, 100});
    auto* inside =
        MakeImage("Ok", &panel->sceneObject(), {0, 0, 10, 10})->sceneObject().AddComponent<eng::Button>();
    auto* beside = MakeImage("Other", canvas, {900, 0, 10, 10})->sceneObject().AddComponent<eng::Button>();
    auto* shade = MakeImage("Shade", canvas, {0, 0, 10, 10})->sceneObject().AddComponent<eng::CanvasGroup>();
    auto* group = window->sceneObject().AddComponent<eng::CanvasGroup>();
    // This group stays open, yet it must not reopen what the closed group above it has shut.
    auto* open = panel->sceneObject().AddComponent<eng::CanvasGroup>();
    group->interactable = false;
    shade->interactable = false; // closed, but above neither control
    EXPECT_FALSE(inside->IsInteractable());
    EXPECT_TRUE(beside->IsInteractable());
    group->SetEnabled(false);
    EXPECT_TRUE(inside->IsInteractable()) << "a group switched off gates nothing";
    group->SetEnabled(true);
    EXPECT_FALSE(inside->IsInteractable());
    shade->sceneObject().SetActive(false);
    open->SetEnabled(false); // the list loses entries around the closed group's
    EXPECT_FALSE(inside->IsInteractable());
    window->sceneObject().SetActive(false);
    window->sceneObject().SetActive(true);
    EXPECT_FALSE(inside->IsInteractable()) << "back on with its object";
    scene.Destroy(&shade->sceneObject());
    // The closed group goes with its object. The button inside sits below that object, so its
    // pointer is not read again.
    scene.Destroy(&window->sceneObject().GetComponent<eng::CanvasGroup>()->sceneObject());
    Frame();
    EXPECT_TRUE(beside->IsInteractable());
}
