// The game's push button, pressed by a finger: its "Pressed" flag and its press-down handlers.
#include "game/input/PushButton.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class PushButtonTest : public PlayerFixture {
protected:
    // The battle has to be running before the button is looked up, since it is reached as the
    // parent of the skill image. An animator already there is reused, and one is added only when
    // there is none.
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
        eng::SceneObject& skill = CachedManager::instance()->mSkillBtn_Img->sceneObject();
        button = skill.parent()->GetComponent<::Button>();
        ASSERT_TRUE(button);
        anim = button->sceneObject().GetComponent<eng::Animator>();
        if (!anim) anim = button->sceneObject().AddComponent<eng::Animator>();
        anim->AddBool("Pressed");
        button->onDown.AddListener([this] { ++downs; });
    }
    ::Button* button = nullptr;
    eng::Animator* anim = nullptr;
    int downs = 0;
};

TEST_F(PushButtonTest, PressedWhileHeld) {
    Down(1, kSkillButton);
    EXPECT_TRUE(anim->GetBool("Pressed"));
    EXPECT_EQ(downs, 1);
    Frames(3);
    EXPECT_TRUE(anim->GetBool("Pressed"));
    Up(1, kSkillButton);
    EXPECT_FALSE(anim->GetBool("Pressed"));
    // Still one: letting go must not run the press-down handlers again.
    EXPECT_EQ(downs, 1);
}

TEST_F(PushButtonTest, NotInteractableKeepsItsLookButStillRunsItsDownHandlers) {
    button->interactable = false;
    Down(1, kSkillButton);
    EXPECT_FALSE(anim->GetBool("Pressed"));
    EXPECT_EQ(downs, 1);
    // The flag is raised by hand because the disabled press left it false; without this, a release
    // that wrongly cleared it would go unnoticed.
    anim->SetBool("Pressed", true);
    Up(1, kSkillButton);
    EXPECT_TRUE(anim->GetBool("Pressed")) << "a release of a disabled button leaves the flag alone";
}

} // namespace
