/*
 * Drives an InputField through simulated taps, text and keys and checks its text, caret, selection
 * and notifications. Input goes in through Frame, the event system passes it on to the focused
 * field, and the field updates its label and reports the end of an edit to a listener. Focus is
 * also announced through a static hook, which the fixture records and the last test lets an event
 * system connect to a platform event source. Since hook and input state are static, they outlive a
 * single test and have to be cleared or reset.
 */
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
    // The body runs after the members are built, so the hook set here replaces whatever was set
    // while the event system was being constructed.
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
    // The hook is static and captures this fixture, so it must go before the fixture does; left in
    // place, it would write to a destroyed hookCalls.
    ~InputFieldTest() override { eng::InputField::SetTextInputHook(nullptr); }
    void Type(const std::string& s) {
        Frame([&] { eng::Input::AddText(s); });
    }
    // Down and up go in separate frames, so the key is seen as pressed and is no longer held when
    // the next press begins.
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
    // Nine bytes but three code points, which leaves room for two more under the limit of five.
    Type("\xEC\x97\x90\xEC\x9D\xB4\xEC\x8A\xA4"); // 에이스
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the \xFF escape.
    Type("\xFF"
         "ab"); // a broken byte is dropped
    Type("cd"); // five code points already: no room
    EXPECT_EQ(field->text(), "\xEC\x97\x90\xEC\x9D\xB4\xEC\x8A\xA4"
                             "ab");
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix
    // and allows a caret after it.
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
    // One tap does two jobs: it ends the edit and still clicks the button it lands on.
    Tap(0, {1100, 150});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ace"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, false}));

    field->SetText(
        "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80"); // six syllables
    EXPECT_EQ(field->text(), "\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C");
    Tap(0, {1800, 900}); // empty space: no second end of edit
    // Neither SetText on an unfocused field nor the tap on empty space reports an end of edit.
    EXPECT_EQ(ended.size(), 1u);
}

namespace {

// One editing action: a key (with Ctrl held or not), or typed text.
struct Act {
    eng::Key key = eng::Key::None;
    bool ctrl = false;
    // Null marks a key action. When text is set, the test loop types it and ignores the other two
    // fields.
    const char* text = nullptr;
};
constexpr eng::Key kBack = eng::Key::Backspace, kDel = eng::Key::Delete, kLeft = eng::Key::Left,
                   kRight = eng::Key::Right, kHome = eng::Key::Home, kEnd = eng::Key::End;
Act Ctrl(eng::Key k) {
    return {k, true, nullptr};
}
Act Typed(const char* t) {
    return {eng::Key::None, false, t};
}

// The first three fields after the name set up the edit: the starting text, the character limit
// and the actions in order. The last two are the expected text and caret position.
struct EditRow {
    const char* what;
    const char* start;
    int limit;
    std::vector<Act> acts;
    const char* text;
    int caret;
};

// Each row starts with the caret at the end of its text. In the Ctrl+arrows row, Home goes to 0,
// Ctrl+Right to 4, Ctrl+Delete takes "Top " and leaves "Ace Gun", Ctrl+Right goes to 7 and
// Ctrl+Left back to 4. In the last row the caret sits at 2 with room for two letters, so x and y
// go in, z is refused and the caret ends at 4.
const EditRow kEdits[] = {
    {"Ctrl+A, then typing replaces the name", "Ace Pilot", 12, {Ctrl(eng::Key::A), Typed("Bo")}, "Bo", 2},
    {"Ctrl+A, then Backspace clears it", "Ace Pilot", 12, {Ctrl(eng::Key::A), {kBack}}, "", 0},
    {"Ctrl+A, then Delete clears it", "Ace", 12, {Ctrl(eng::Key::A), {kDel}}, "", 0},
    {"Ctrl+A, then Left keeps the name with the caret at its start",
     "Ace",
     12,
     {Ctrl(eng::Key::A), {kLeft}, Typed("x")},
     "xAce",
     1},
    {"Ctrl+A on an empty field selects nothing",
     "",
     12,
     {Ctrl(eng::Key::A), Typed("A"), Typed("b")},
     "Ab",
     2},
    {"Ctrl+Backspace takes the last word, then the one before with its space",
     "Ace Top Gun",
     12,
     {Ctrl(kBack), Ctrl(kBack)},
     "Ace ",
     4},
    {"Home, then Delete takes the first letter", "Ace", 12, {{kHome}, {kDel}}, "ce", 0},
    {"typing goes in at the caret", "Ace", 12, {{kLeft}, Typed("x")}, "Acxe", 3},
    {"Backspace and Delete at the ends do nothing", "Ace", 12, {{kDel}, {kHome}, {kBack}}, "Ace", 0},
    {"Korean syllables move and go whole",
     "\xEC\x97\x90\xEC\x9D\xB4\xEC\x8A\xA4",
     12,
     {{kLeft}, {kLeft}, {kBack}},
     "\xEC\x9D\xB4\xEC\x8A\xA4",
     0},
    {"Ctrl+arrows go by words; Ctrl+Delete takes the next word",
     "Ace Top Gun",
     12,
     {{kHome}, Ctrl(kRight), Ctrl(kDel), Ctrl(kRight), Ctrl(kLeft)},
     "Ace Gun",
     4},
    {"End after Home", "Ace", 12, {{kHome}, {kEnd}, Typed("!")}, "Ace!", 4},
    {"a full field takes nothing in its middle and keeps its tail",
     "abcde",
     5,
     {{kHome}, Typed("xy")},
     "abcde",
     0},
    {"typing into the middle stops at the limit", "abc", 5, {{kLeft}, Typed("xyz")}, "abxyc", 4},
};

} // namespace

TEST_F(InputFieldTest, EditingKeysWorkAsInATextBox) {
    for (const EditRow& row : kEdits) {
        SCOPED_TRACE(row.what);
        // The limit has to be set before the text, since SetText cuts to it: under the fixture's
        // limit of 5, "Ace Pilot" would become "Ace P".
        field->characterLimit = row.limit;
        field->SetText(row.start);
        field->ActivateInputField();
        for (const Act& a : row.acts) {
            if (a.text) {
                Type(a.text);
                continue;
            }
            // Ctrl goes down a frame earlier and up a frame later than the key, so it is held for
            // the whole press.
            if (a.ctrl) Frame([] { eng::Input::KeyDown(eng::Key::Ctrl); });
            Press(a.key);
            if (a.ctrl) Frame([] { eng::Input::KeyUp(eng::Key::Ctrl); });
        }
        EXPECT_EQ(field->text(), row.text);
        EXPECT_EQ(field->caretPosition(), row.caret);
        // Ends the edit, so the next row starts from an unfocused field.
        Press(eng::Key::Enter);
    }
}

TEST_F(InputFieldTest, SelectAllShowsAsASelectionAndAHeldBackspaceRepeats) {
    // Zero means no limit; the fixture's 5 would cut this text of 13 letters.
    field->characterLimit = 0;
    field->SetText("Ace Pilot Top");
    field->ActivateInputField();
    Frame([] { eng::Input::KeyDown(eng::Key::Ctrl); });
    Press(eng::Key::A);
    EXPECT_TRUE(field->allSelected());
    EXPECT_TRUE(field->textComponent->showSelection);
    EXPECT_FALSE(field->textComponent->showCaret) << "the selection stands in for the caret";
    Frame([] { eng::Input::KeyUp(eng::Key::Ctrl); });
    Press(eng::Key::End);
    EXPECT_FALSE(field->textComponent->showSelection);
    EXPECT_EQ(field->textComponent->caretIndex, 13);

    // Held: one at once, then after the delay one every repeat step.
    Frame([] { eng::Input::KeyDown(eng::Key::Backspace); });
    EXPECT_EQ(field->text(), "Ace Pilot To");
    // Converts seconds to frames at 60 a second. The first repeat comes when the delay ends and
    // four more follow in 4.5 steps; the spare half step keeps the count clear of a boundary, so
    // rounding to whole frames cannot change it.
    const int frames =
        static_cast<int>((eng::InputField::kRepeatDelay + 4.5f * eng::InputField::kRepeatEvery) * 60);
    for (int i = 0; i < frames; ++i) Frame();
    EXPECT_EQ(field->text(), "Ace Pil") << "five repeats in the delay and 4.5 repeat steps";
    Frame([] { eng::Input::KeyUp(eng::Key::Backspace); });
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(field->text(), "Ace Pil") << "released: no more";
}

TEST(InputFieldHookTest, EventSystemWithAnEventSourceDrivesThePlatformTextEntry) {
    // This test does not use the fixture, so it clears the static input state left by earlier
    // tests itself.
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
        // The block ends the event system's life while the source, scene and field live on, which
        // is what the final check needs.
        eng::UIEventSystem events(scene, &source);
        field->ActivateInputField();
        EXPECT_TRUE(source.textInputActive());
        box->SetActive(false);
        EXPECT_FALSE(source.textInputActive()) << "a field switched off stops text entry";
    }
    // The field must be back on; otherwise the last check could pass merely because its object is
    // off.
    box->SetActive(true);
    field->ActivateInputField();
    EXPECT_FALSE(source.textInputActive()) << "the hook went with the event system";
}
