#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace {

class CanvasGroupTest : public uitest::UiFixture {
protected:
    std::vector<uint8_t> Alphas() {
        renderer.Render();
        std::vector<uint8_t> out;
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
    EXPECT_EQ(Alphas(), (std::vector<uint8_t>{128, 64, 32, 255}));

    outer->sceneObject().GetComponent<eng::CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Alphas(), (std::vector<uint8_t>{255})) << "a hidden window draws nothing";
    outer->sceneObject().GetComponent<eng::CanvasGroup>()->SetEnabled(false);
    EXPECT_EQ(Alphas().size(), 4u) << "a disabled group has no effect";
}
