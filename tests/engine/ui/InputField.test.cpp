#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/platform/headless/HeadlessEventSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIEventSystem.hpp"

namespace {

class InputFieldTest : public uitest::UiFixture {
protected:
    InputFieldTest() {
        eng::Image* box = MakeImage("Nickname", canvas, {100, 100, 600, 120});
        field = box->sceneObject().AddComponent<eng::InputField>();
        field->textComponent = MakeRect("Text", &box->sceneObject(), {0, 0, 600, 120})
                                   ->sceneObject()
                                   .AddComponent<eng::TextLabel>();
        field->characterLimit = 5;
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        eng::InputField::SetTextInputHook([this](bool on) { hookCalls.push_back(on); });
    }
    ~InputFieldTest() override { eng::InputField::SetTextInputHook(nullptr); }
    void Type(const std::string& s) {
        Frame([&] { eng::Input::AddText(s); });
    }
    void Press(eng::Key k) {
        Frame([&] { eng::Input::KeyDown(k); });
        Frame([&] { eng::Input::KeyUp(k); });
    }

    eng::UIEventSystem events{scene};
    eng::InputField* field = nullptr;
    std::vector<std::string> ended;
    std::vector<bool> hookCalls;
};

} // namespace

TEST_F(InputFieldTest, ClickFocusesTypingIsLimitedInCodePointsAndEnterEnds) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "no typing before focus";
    Tap(0, {300, 150});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(hookCalls, (std::vector<bool>{true}));
    Type("\xEC\x97\x90\xEC\x9D\xB4\xEC\x8A\xA4"); // 에이스
    Type("\xFF"
         "ab"); // a broken byte is dropped
    Type("cd"); // five code points already: no room
    EXPECT_EQ(field->text(), "\xEC\x97\x90\xEC\x9D\xB4\xEC\x8A\xA4"
                             "ab");
    EXPECT_EQ(field->textComponent->text().rfind(field->text(), 0), 0u)
        << "the label shows the text (and a caret)";
    Press(eng::Key::Backspace);
    Press(eng::Key::Backspace);
    Press(eng::Key::Backspace);
    EXPECT_EQ(field->text(), "\xEC\x97\x90\xEC\x9D\xB4") << "backspace takes whole Korean syllables";
    Press(eng::Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->textComponent->showCaret) << "no caret without focus";
    EXPECT_EQ(ended, (std::vector<std::string>{"\xEC\x97\x90\xEC\x9D\xB4"}));
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));
}

TEST_F(InputFieldTest, TouchElsewhereEndsTheEditAndSetTextKeepsTheLimit) {
    auto* other = MakeImage("Ok", canvas, {1000, 100, 200, 120})->sceneObject().AddComponent<eng::Button>();
    int clicks = 0;
    other->onClick.AddListener([&] { ++clicks; });
    Tap(0, {300, 150});
    Type("Ace");
    Tap(0, {1100, 150});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ace"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));

    field->SetText(
        "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80"); // six syllables
    EXPECT_EQ(field->text(), "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C");
    Tap(0, {1800, 900}); // empty space: no second end of edit
    EXPECT_EQ(ended.size(), 1u);
}

TEST(InputFieldHookTest, EventSystemWithAnEventSourceDrivesThePlatformTextEntry) {
    eng::Input::Reset();
    eng::Input::SetScreenSize(1920, 1080);
    eng::HeadlessEventSource source;
    eng::Scene scene;
    eng::SceneObject* c = scene.CreateObject("Canvas");
    c->AddComponent<eng::RectTransform>();
    c->AddComponent<eng::Canvas>();
    eng::SceneObject* box = scene.CreateObject("Box", c);
    box->AddComponent<eng::RectTransform>()->SetStretch();
    box->AddComponent<eng::Image>();
    auto* field = box->AddComponent<eng::InputField>();
    {
        eng::UIEventSystem events(scene, &source);
        field->ActivateInputField();
        EXPECT_TRUE(source.textInputActive());
        box->SetActive(false);
        EXPECT_FALSE(source.textInputActive()) << "a field switched off stops text entry";
    }
    box->SetActive(true);
    field->ActivateInputField();
    EXPECT_FALSE(source.textInputActive()) << "the hook went with the event system";
}
