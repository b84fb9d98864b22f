// The hangar: every type browsable with its lock, opening by score and by coins (and only once),
// the one-battle trial, the nickname dice and field, and what the hangar shows of each type.
#include <set>

#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/BulletManager.hpp"
#include "game/scene/FlightTemplates.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

// Every test starts with the hangar already on screen. The helpers look the singletons up on each
// call instead of keeping references, so they still reach the right objects after a test has built
// a new world.
class HangarTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ToHangar();
    }
    UIWindowMain& Hangar() { return *UIWindowMain::instance(); }
    CachedManager& Cm() { return *CachedManager::instance(); }
    // Jumps straight to a type without the arrows. Both type fields are set before the profile is
    // filled in. Tests also call it again for the same type, to make the hangar reread a score or
    // wallet they have just changed.
    void Show(int type) {
        GameManager::mMainFlightType = GameManager::mActor_FlightType = type;
        Hangar().SetFlightProfile(type);
    }
    bool LockShown() { return Cm().mMainLockFlight->activeSelf(); }
    // Each comparison adds 0 or 1, so this counts the recorded menu events with the given label;
    // other categories are left out.
    int Events(const char* label) {
        int n = 0;
        for (const auto& e : AnalyticsManager::mRecorded) n += e.category == "menu" && e.label == label;
        return n;
    }
    eng::SceneObject& Button(const char* path) {
        eng::SceneObject* o = Hangar().sceneObject().Find(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
};

TEST_F(HangarTest, EveryTypeIsBrowsableWithItsLockAndItsOwnVolley) {
    EXPECT_EQ(GameManager::mMainFlightType, 0);
    // The two steps check wrap-around in both directions, 0 to 5 and 5 to 0, and leave type 0 on
    // show for the loop below.
    Hangar().Btn_LeftChange();
    EXPECT_EQ(GameManager::mMainFlightType, 5) << "left of the first is the last";
    EXPECT_EQ(GameManager::mActor_FlightType, 5);
    Hangar().Btn_RightChage();
    EXPECT_EQ(GameManager::mMainFlightType, 0) << "right of the last is the first";

    // Indexed by type: 1, 2 and 3 (kFlightLazer, kFlightSupport, kFlightShield) start closed, the
    // others open.
    const bool locked[kFlightTypeCount] = {false, true, true, true, false, false};
    std::set<std::string> names;
    for (int t = 0; t < kFlightTypeCount; ++t) {
        SCOPED_TRACE(t);
        // Type 0 is already shown, so five taps are enough to visit six types.
        if (t > 0) Tap(Button("Arrows/Next"));
        ASSERT_EQ(GameManager::mMainFlightType, t);
        EXPECT_EQ(LockShown(), locked[t]);
        // The trial is offered exactly where the lock is shown, since an open type has no need of
        // it.
        EXPECT_EQ(Cm().mMainTrialAd_Icon->activeSelf(), locked[t]);
        // Exactly one preview is active at a time: browsing must hide the previous type's as well
        // as show the new one.
        for (int i = 0; i < kFlightTypeCount; ++i)
            EXPECT_EQ(Cm().mMainFlight_Bullet[i]->activeSelf(), i == t);
        // A set drops duplicates, so the size check after the loop fails if two types share a
        // name.
        names.insert(Hangar().mFlightName_Text->text());
        EXPECT_FALSE(Hangar().mSkillLine_Text->text().empty());
        for (int b = 0; b < UIWindowMain::kBarCount; ++b) {
            EXPECT_GT(Hangar().mStatBar_Fill[b]->fillAmount, 0.0f);
            EXPECT_LE(Hangar().mStatBar_Fill[b]->fillAmount, 1.0f);
        }
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kFlightTypeCount));
    // The bars compare the types: the best of each reads full.
    for (int b = 0; b < UIWindowMain::kBarCount; ++b) {
        // Finds the highest bar among the types. It must be exactly 1, which shows that the scale
        // follows the best type and that no type runs past the end of the bar.
        float best = 0;
        for (int t = 0; t < kFlightTypeCount; ++t) best = std::max(best, UIWindowMain::StatBar(t, b));
        EXPECT_FLOAT_EQ(best, 1.0f) << b;
    }
    EXPECT_GT(UIWindowMain::StatBar(kFlightDash, UIWindowMain::kBarSpeed),
              UIWindowMain::StatBar(kFlightBoom, UIWindowMain::kBarSpeed));
}

TEST_F(HangarTest, TheScoreLockCountsUpAndOpensForFreeAtFiveThousand) {
    Show(kFlightLazer);
    // The score changes behind the hangar's back, so the profile has to be shown again before the
    // lock's texts follow.
    GameManager::mUser_TotalScore = 4999;
    Show(kFlightLazer);
    // Index 0 is the lock opened by score and index 1 the one opened by coins; only the one that
    // applies may show.
    EXPECT_TRUE(Hangar().mLockImg_1[0]->activeSelf());
    EXPECT_FALSE(Hangar().mLockImg_1[1]->activeSelf());
    EXPECT_EQ(Hangar().mLockImg_1_Price[0]->text(), "4999/5000");
    // Of this pair, element 0 shows while the score is too low and element 1 once it is reached.
    EXPECT_TRUE(Hangar().mLockScore_TextObject[0]->activeSelf());
    EXPECT_FALSE(Hangar().mLockScore_TextObject[1]->activeSelf());
    EXPECT_TRUE(Hangar().mLockScore_Lang[1]->activeSelf()) << "English caption";
    EXPECT_FALSE(Hangar().mLockScore_Lang[0]->activeSelf());
    // One point short, the button is there to tap but must change nothing.
    Tap(Button("Card/Lock/Open"));
    EXPECT_FALSE(GameManager::mUser_FlightOpen[kFlightLazer]);
    EXPECT_TRUE(LockShown());

    GameManager::mUser_TotalScore = 5000;
    // The achievement further down is reported only for a signed-in player, so this precondition
    // is checked first.
    ASSERT_TRUE(GameManager::mIsGoogleLogin) << "signed in at the first opening";
    Show(kFlightLazer);
    EXPECT_FALSE(Hangar().mLockScore_TextObject[0]->activeSelf());
    EXPECT_TRUE(Hangar().mLockScore_TextObject[1]->activeSelf());
    const int coins = GameManager::mUser_Coin;
    Tap(Button("Card/Lock/Open"));
    EXPECT_TRUE(GameManager::mUser_FlightOpen[kFlightLazer]);
    EXPECT_EQ(GameManager::mUser_Coin, coins) << "free";
    // The key ends in the type's number. Without this saved flag the type would be closed again at
    // the next start.
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_FlightOpen_1"), 1);
    EXPECT_FALSE(LockShown());
    Seconds(0.5f); // the games service answers
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_06"));
    // The button was tapped twice, but the refused tap at 4999 must not count as a plane obtained.
    EXPECT_EQ(Events("get_plane"), 1);
}

// SetChangeUser_Coin takes a difference, not a total: adding 1999 minus the present coins leaves
// 1999 whatever the wallet held, and 1 more makes exactly the price of 2000.
TEST_F(HangarTest, CoinsOpenATypeOnceAndATypeTheWalletCannotPayStaysClosed) {
    GameManager::mIsGoogleLogin = false;
    // Not enough: nothing changes.
    GameManager::SetChangeUser_Coin(1999 - GameManager::mUser_Coin);
    Show(kFlightShield);
    EXPECT_EQ(Hangar().mLockImg_1_Price[1]->text(), "2000");
    Tap(Button("Card/Lock/Open"));
    EXPECT_FALSE(GameManager::mUser_FlightOpen[kFlightShield]);
    EXPECT_EQ(GameManager::mUser_Coin, 1999);

    // Exactly enough, signed out: open, wallet empty, both saved, no achievement.
    GameManager::SetChangeUser_Coin(1);
    Show(kFlightShield);
    Tap(Button("Card/Lock/Open"));
    EXPECT_TRUE(GameManager::mUser_FlightOpen[kFlightShield]);
    EXPECT_EQ(GameManager::mUser_Coin, 0);
    EXPECT_EQ(Cm().mUserCoin_Text[0]->text(), "0");
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_Coin", -1), 0);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_FlightOpen_3"), 1);
    // The same wait as in the signed-in case, so a missing achievement cannot be mistaken for an
    // answer still on its way.
    Seconds(0.5f);
    EXPECT_FALSE(GoogleManager::IsUnlocked("GS_ID_08"));
    // The profile was not shown again after the tap, so opening the type must itself hide the
    // lock.
    EXPECT_FALSE(LockShown()) << "the panel goes at once";

    // A second tap on the same type, with money in the wallet again, charges nothing.
    GameManager::SetChangeUser_Coin(5000);
    // The lock is gone from the screen, so the handler is called directly to reach its check for a
    // type that is already open.
    Hangar().Btn_FlightOpen();
    EXPECT_EQ(GameManager::mUser_Coin, 5000);
    EXPECT_EQ(Events("get_plane"), 1);

    // Signed in, the coin type reports its achievement.
    GameManager::mIsGoogleLogin = true;
    Show(kFlightSupport);
    Hangar().Btn_FlightOpen();
    // This type costs 1000: 5000 - 1000 = 4000.
    EXPECT_EQ(GameManager::mUser_Coin, 4000);
    Seconds(0.5f);
    EXPECT_TRUE(GoogleManager::IsUnlocked("GS_ID_07"));
}

TEST_F(HangarTest, AClosedTypeFliesOneBattleAfterTheVideoAndStaysClosed) {
    Show(kFlightSupport);
    Tap(Button("Start"));
    // Three seconds leave room for a delayed scene change, which an immediate check would miss.
    Seconds(3);
    EXPECT_FALSE(GameManager::mIsInGamePlaying) << "START never flies a closed type";
    EXPECT_EQ(Events("start"), 0);

    Hangar().Trial_RewardStart();
    // Steps frame by frame until the battle has its player. The limit of 300 makes a battle that
    // never starts fail at the assert below instead of hanging the run.
    for (int i = 0; i < 300 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    EXPECT_EQ(Player().mFlightType_Category, kFlightSupport);
    EXPECT_EQ(Events("ad_start"), 1);
    // A trial is recorded under its own label and must not be counted as a normal start as well.
    EXPECT_EQ(Events("start"), 0);
    // The trial flies the type without opening it, neither in memory nor in the saved profile.
    EXPECT_FALSE(GameManager::mUser_FlightOpen[kFlightSupport]);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_FlightOpen_2"), 0);
}

// A profile another copy of the game holds: read, never written.
struct ProfileOfAnotherCopy : eng::MemoryPreferenceBackend {
    // The only difference from the plain memory backend, so the notice in the test below can come
    // from nothing else.
    bool ReadOnly() const override { return true; }
};

TEST_F(HangarTest, ASecondCopyOfTheGameTellsThePlayerItsProgressIsNotSaved) {
    ASSERT_TRUE(Hangar().mNotSaved_Object);
    EXPECT_FALSE(Hangar().mNotSaved_Object->activeSelf()) << "the copy that owns the profile saves";

    // Builds a second world on the read-only profile; the one from SetUp was writable and showed
    // no notice.
    Build({}, std::make_unique<ProfileOfAnotherCopy>());
    ToHangar();
    // Fetched only now, because the hangar belongs to the world just built.
    eng::SceneObject* line = Hangar().mNotSaved_Object;
    ASSERT_TRUE(line->activeSelf());
    const auto* text = line->GetComponent<eng::TextLabel>();
    ASSERT_TRUE(text);
    EXPECT_NE(text->text().find("not saved"), std::string::npos) << text->text();
    GameManager::mIsKorean = true;
    // Opening the window again rewrites the text in the same label, so the pointer taken above
    // stays good across the change of language.
    Hangar().OnBeforeOpen();
    EXPECT_NE(text->text().find("저장되지 않습니다"), std::string::npos) << text->text();
}

// A profile whose writes fail until told otherwise, as on a full disk.
struct ProfileOnAFullDisk : eng::MemoryPreferenceBackend {
    bool full = true;
    // While full, the values never reach the base class and false reports the failure to the
    // store.
    bool Write(const eng::PreferenceMap& values) override {
        return !full && MemoryPreferenceBackend::Write(values);
    }
};

TEST_F(HangarTest, AProfileThatCannotBeWrittenIsShownUntilAWriteSucceeds) {
    auto backend = std::make_unique<ProfileOnAFullDisk>();
    // The plain pointer is taken before ownership moves into the world, so the test can free the
    // disk later.
    ProfileOnAFullDisk* disk = backend.get();
    Build({}, std::move(backend));
    ToHangar();
    // A failed write is only known once a save has been tried, so one is forced before the window
    // looks at the state.
    eng::PreferenceStore::Default().Save();
    Hangar().OnBeforeOpen();
    eng::SceneObject* line = Hangar().mNotSaved_Object;
    ASSERT_TRUE(line->activeSelf());
    EXPECT_NE(Hangar().mNotSaved_Text->text().find("cannot be written"), std::string::npos)
        << Hangar().mNotSaved_Text->text();

    // Same world, same window: one successful save must be enough to take the notice away.
    disk->full = false;
    eng::PreferenceStore::Default().Save();
    Hangar().OnBeforeOpen();
    EXPECT_FALSE(line->activeSelf()) << "saved again";
}

TEST_F(HangarTest, TheDiceRollsTwoWordsOfThePlayersLanguage) {
    const auto& words = LanguageScript::mNickName;
    // The list holds the Korean words in its first half and the others in its second. With 200
    // words, Korean rolls lie in 0..99 and the rest in 100..199.
    const int half = static_cast<int>(words.size()) / 2;
    // Rolls recorded before the loop are subtracted at the end, leaving 2 languages × 40 taps =
    // 80.
    const int rolled = Events("nick_random");
    for (bool korean : {true, false}) {
        GameManager::mIsKorean = korean;
        for (int i = 0; i < 40; ++i) {
            Tap(Button("Dice"));
            for (int n : {Hangar().mNum_0, Hangar().mNum_1}) {
                EXPECT_GE(n, korean ? 0 : half);
                EXPECT_LT(n, korean ? half : 2 * half);
            }
            // The name is the two words joined with nothing between them, and the field must show
            // the same string.
            EXPECT_EQ(GameManager::mUser_NickName, words[Hangar().mNum_0] + words[Hangar().mNum_1]);
            EXPECT_EQ(Hangar().mInputField->text(), GameManager::mUser_NickName);
        }
    }
    EXPECT_EQ(Events("nick_random") - rolled, 80);
}

TEST_F(HangarTest, ATypedNameReachesTheBattleAndAOneLetterNameBecomesUnNamed) {
    eng::SceneObject& field = Button("NickName");
    // Entered and left as it was, also after a letter taken away and typed again: no edit.
    const std::string rolled = Hangar().mInputField->text();
    ASSERT_FALSE(rolled.empty());
    Tap(field);
    // Key down and key up go into separate frames, so each is seen as its own change of state.
    Frame([] { eng::Input::KeyDown(eng::Key::Enter); });
    Frame([] { eng::Input::KeyUp(eng::Key::Enter); });
    Tap(field);
    Frame([] { eng::Input::KeyDown(eng::Key::Backspace); });
    Frame([] { eng::Input::KeyUp(eng::Key::Backspace); });
    // Takes the last byte of the name, which is a whole letter as long as the name ends in a plain
    // Latin one.
    Frame([&] { eng::Input::AddText(rolled.substr(rolled.size() - 1)); });
    // Tapping elsewhere ends the edit. The text equals what it was at the start, so no write event
    // may follow, and the same tap still rolls the dice.
    Tap(Button("Dice"));
    ASSERT_FALSE(Hangar().mInputField->isFocused());
    ASSERT_NE(Hangar().mInputField->text(), rolled) << "the dice rolls a new name once the edit is over";
    EXPECT_EQ(Events("nick_write"), 0);

    Tap(field);
    ASSERT_TRUE(Hangar().mInputField->isFocused());
    // Clear what the dice left, type, and end with Enter.
    for (int i = 0; i < 30; ++i) {
        Frame([] { eng::Input::KeyDown(eng::Key::Backspace); });
        Frame([] { eng::Input::KeyUp(eng::Key::Backspace); });
    }
    ASSERT_EQ(Hangar().mInputField->text(), "");
    // The newline arriving with the text must not become part of the name, as the comparison below
    // shows.
    Frame([] { eng::Input::AddText("하늘Ace\n"); });
    Frame([] { eng::Input::KeyDown(eng::Key::Enter); });
    EXPECT_FALSE(Hangar().mInputField->isFocused());
    EXPECT_EQ(GameManager::mUser_NickName, "하늘Ace");
    EXPECT_EQ(Events("nick_write"), 1);
    EXPECT_EQ(eng::PreferenceStore::Default().GetString("LastNickName"), "하늘Ace")
        << "kept before any battle";
    Tap(Button("Start"));
    for (int i = 0; i < 300 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    EXPECT_EQ(Player().mObject_NickName, "하늘Ace");
    EXPECT_EQ(eng::PreferenceStore::Default().GetString("LastNickName"), "하늘Ace");
    // Back in the hangar the stored name is taken again without a second edit event.
    GameSceneManager::ChangeScene(GameSceneManager::Main);
    ToHangar();
    EXPECT_EQ(Hangar().mInputField->text(), "하늘Ace");
    EXPECT_EQ(Events("nick_write"), 1) << "only the player's end of editing counts";

    // One letter is no name.
    world.reset();
    Build({});
    ToHangar();
    // Sets the text without giving the field focus, so START has to read and correct the name
    // itself instead of relying on the end of an edit.
    Hangar().mInputField->SetText("A");
    Hangar().Btn_GameStart();
    EXPECT_EQ(GameManager::mUser_NickName, "<UnNamed>");
    EXPECT_EQ(Hangar().mInputField->text(), "<UnNamed>");
}

TEST_F(HangarTest, ThePreviewFliesTheVolleyTheAircraftFires) {
    for (int type = 0; type < kFlightTypeCount; ++type) {
        SCOPED_TRACE(type);
        // A new world for each type keeps shots of the previous type off the field.
        world.reset();
        Build({});
        StartBattle(type);
        Shelter();
        Flight_User& p = Player();
        // Remembers the bullets already flying. The list also holds inactive ones, so a shot
        // counts as fired only if it is active after the attack and was not before.
        std::set<const BulletControl*> before;
        for (const BulletControl* b : BulletManager::mTotalBulletList)
            if (b->mThisActive) before.insert(b);
        p.DoFireAttack();
        std::vector<eng::Vec2> fired;
        for (const BulletControl* b : BulletManager::mTotalBulletList)
            if (b->mThisActive && !before.count(b)) fired.push_back(b->mDirection.Normalized());
        const auto volley = FlightTemplates::Volley(type);
        // Three sources must agree on the number of shots: the preview, the type table and the
        // shots really fired.
        ASSERT_EQ(volley.size(), static_cast<size_t>(kFlightTypes[type].volleyShots));
        ASSERT_EQ(fired.size(), volley.size());
        // Each shot of the preview, turned as the aircraft faces, is one the aircraft fired.
        const eng::Vec3 h = p.Heading();
        // Preview directions are given for an aircraft facing up, so a quarter turn is taken off
        // the heading's angle. Facing right, (1, 0), gives 0 - 1.5708, and the preview shot (0, 1)
        // turns into (1, 0); facing up gives no turn at all.
        const float face = std::atan2(h.y, h.x) - 1.5707963f;
        for (const auto& shot : volley) {
            const eng::Vec2 d = shot.direction;
            const eng::Vec2 w{d.x * std::cos(face) - d.y * std::sin(face),
                              d.x * std::sin(face) + d.y * std::cos(face)};
            // The order within the volley does not matter. On unit vectors the tolerance of 0.02
            // is about one degree.
            bool found = false;
            for (const eng::Vec2& f : fired)
                found |= std::fabs(f.x - w.x) < 0.02f && std::fabs(f.y - w.y) < 0.02f;
            EXPECT_TRUE(found) << d.x << "," << d.y;
        }
    }
}

} // namespace
