// The live ranking board: the order of the aircraft, the five rows drawn on the in-game screen and
// the compact score text that the board and every aircraft's label show.
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/art/ArtBook.hpp"
#include "game/core/CachedManager.hpp"
#include "game/support/GameFixture.hpp"

TEST(ScoreToString, IntegerUpToAThousandThenThousandsRoundedHalfToEven) {
    // Expected texts come from the exact value of the single-precision quotient, rounded to two
    // decimals with halves to even (1.125 and 2.625 are exact halves, 1.005 is just below one).
    struct Case {
        int score;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},       {1000, "1000"},          {1001, "1K"},
        {1005, "1K"},      {1010, "1.01K"},    {1015, "1.01K"},         {1125, "1.12K"},
        {1234, "1.23K"},   {1375, "1.38K"},    {1500, "1.5K"},          {2625, "2.62K"},
        {12345, "12.35K"}, {99999, "100K"},    {100000, "100K"},        {999499, "999.5K"},
        {999999, "1000K"}, {1000001, "1000K"}, {16777217, "16777.22K"}, {2147483647, "2147483.75K"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameManager::ScoreToString(c.score), c.text) << c.score;
}

class RankingTest : public GameFixture {
protected:
    CachedManager& cm() { return *CachedManager::instance(); }
    std::string Name(int row) { return cm().mRanking_NickName[row]->text(); }
    std::string Score(int row) { return cm().mRanking_Score[row]->text(); }
    float Gauge(int row) { return cm().mRanking_Gauge[row]->fillAmount; }
    bool FrameOn(int row) { return cm().mRanking_MyFrame[row]->activeSelf(); }

    // Every aircraft gets a name of its own and the experience `exp(i)` (i: its place in the list
    // as it stands), the player `playerExp`; then the board is ranked and drawn at once, before
    // the aircraft can earn anything more.
    template <class F> void SetScores(F exp, int playerExp) {
        int i = 0;
        for (auto& r : GameManager::mUserList) {
            FlightObjectControl* f = r.Get();
            if (f->mAllyNum == 0) {
                f->mObject_NickName = "PLAYER";
                f->mGetTotalExp = playerExp;
            } else {
                f->mObject_NickName = "AI" + std::to_string(f->mAllyNum);
                f->mGetTotalExp = exp(i++);
            }
        }
        GameManager::instance()->InitRankRefresh();
    }
};

TEST_F(RankingTest, SortsByExperienceAndShowsThePlayerInRowFourWithItsPlace) {
    StartBattle();
    ASSERT_EQ(GameManager::mUserList.size(), 26u);
    // Computer aircraft at 100, 200, … 2500; the player at 1450 is 12th (11 of them are above).
    SetScores([](int i) { return 100 * (i + 1); }, 1450);
    const auto& list = GameManager::mUserList;
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]->mGetTotalExp, list[i]->mGetTotalExp);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(GameManager::Rank[j].Get(), list[j].Get());
    EXPECT_EQ(GameManager::mRankTopScore, 2500);
    EXPECT_EQ(GameManager::mMyRanking, 11);
    EXPECT_EQ(list[11].Get(), static_cast<FlightObjectControl*>(GameManager::mPlayerData.Get()));

    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Name(row), list[row]->mObject_NickName);
        EXPECT_EQ(Score(row), GameManager::ScoreToString(2500 - 100 * row));
        EXPECT_FLOAT_EQ(Gauge(row), (2500.0f - 100.0f * row) / 2500.0f);
        EXPECT_FALSE(FrameOn(row));
    }
    EXPECT_EQ(Name(4), "PLAYER");
    EXPECT_EQ(Score(4), "1.45K");
    EXPECT_FLOAT_EQ(Gauge(4), 1450.0f / 2500.0f);
    EXPECT_EQ(cm().mRanking_5_Number->text(), "12");
    EXPECT_TRUE(FrameOn(4));
}

TEST_F(RankingTest, PlayerInFirstOrFifthPlaceHighlightsItsOwnRow) {
    StartBattle();
    SetScores([](int i) { return 100 * (i + 1); }, 5000);
    EXPECT_EQ(GameManager::mMyRanking, 0);
    EXPECT_EQ(Name(0), "PLAYER");
    EXPECT_EQ(Score(0), "5K");
    EXPECT_TRUE(FrameOn(0));
    for (int row = 1; row < 5; ++row) EXPECT_FALSE(FrameOn(row)) << row;
    // Row 4 is the fifth place, a computer aircraft, with the number 5.
    EXPECT_EQ(Name(4), GameManager::Rank[4]->mObject_NickName);
    EXPECT_EQ(Score(4), "2.2K");
    EXPECT_EQ(cm().mRanking_5_Number->text(), "5");

    // Exactly fifth: drawn in row 4 as itself, place 5.
    SetScores([](int i) { return 100 * (i + 1); }, 2150);
    EXPECT_EQ(GameManager::mMyRanking, 4);
    EXPECT_EQ(Name(4), "PLAYER");
    EXPECT_EQ(cm().mRanking_5_Number->text(), "5");
    EXPECT_TRUE(FrameOn(4));
    for (int row = 0; row < 4; ++row) EXPECT_FALSE(FrameOn(row)) << row;
}

TEST_F(RankingTest, EqualScoresKeepEveryGaugeAtZeroAndFindThePlayerWhereverItLands) {
    StartBattle();
    SetScores([](int) { return 0; }, 0);
    EXPECT_EQ(GameManager::mRankTopScore, 0);
    const int me = GameManager::mMyRanking;
    ASSERT_GE(me, 0);
    EXPECT_EQ(GameManager::mUserList[me]->mAllyNum, 0);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Gauge(row), 0.0f) << row;
        EXPECT_EQ(Score(row), "0") << row;
    }
    if (me <= 3)
        EXPECT_TRUE(FrameOn(me));
    else
        EXPECT_TRUE(FrameOn(4));

    // A tie at the top: both leaders show full gauges, the player among them.
    SetScores([](int i) { return i == 3 ? 900 : 10; }, 900);
    EXPECT_EQ(GameManager::mRankTopScore, 900);
    EXPECT_LE(GameManager::mMyRanking, 1);
    EXPECT_FLOAT_EQ(Gauge(0), 1.0f);
    EXPECT_FLOAT_EQ(Gauge(1), 1.0f);
    EXPECT_TRUE(FrameOn(GameManager::mMyRanking));
}

TEST_F(RankingTest, SmallWorldShowsTheRowsItHasAndLeavesTheRestEmpty) {
    GameOptions o;
    o.aiCount = 3;
    Build(o);
    StartBattle();
    ASSERT_EQ(GameManager::mUserList.size(), 4u);
    SetScores([](int i) { return 300 - 100 * i; }, 50);
    EXPECT_EQ(GameManager::mMyRanking, 3);
    EXPECT_EQ(Name(3), "PLAYER");
    EXPECT_TRUE(FrameOn(3));
    EXPECT_EQ(GameManager::Rank[4].Get(), nullptr);
    EXPECT_EQ(Name(4), "");
    EXPECT_EQ(Score(4), "");
    EXPECT_EQ(Gauge(4), 0.0f);
    // The live refresh runs on without trouble, also after the player has left the list.
    Seconds(5);
    EXPECT_EQ(GameManager::Rank[4].Get(), nullptr);
    EXPECT_EQ(Name(4), "");
    GameManager::instance()->DeleteUser_InGame();
    Seconds(7);
    EXPECT_EQ(GameManager::mUserList.size(), 3u);
    EXPECT_EQ(GameManager::Rank[3].Get(), nullptr);
}

TEST_F(RankingTest, RefreshesEveryTwoSecondsInTheHangarToo) {
    ToHangar();
    ASSERT_EQ(GameManager::mUserList.size(), 25u);
    // Far apart, so that what the aircraft earn while flying cannot change the order.
    FlightObjectControl* last = GameManager::mUserList.back().Get();
    int i = 0;
    for (auto& r : GameManager::mUserList) r->mGetTotalExp = 1000 * ++i;
    Seconds(2.1f);
    EXPECT_EQ(GameManager::Rank[0].Get(), last);
    EXPECT_GE(GameManager::mRankTopScore, 25000);
    for (int j = 1; j < 5; ++j)
        EXPECT_GT(GameManager::Rank[j - 1]->mGetTotalExp, GameManager::Rank[j]->mGetTotalExp);
}

// With the pictures painted: the icons over the aircraft and the aircraft pictures on the rows.
class RankingPicturesTest : public RankingTest {
protected:
    eng::HeadlessRenderDevice device; // outlives the world, which the fixture takes down first
};

TEST_F(RankingPicturesTest, IconsMarkTheLeaderAndThePlayersKillerAndRowsShowTheirSidesPictures) {
    GameOptions o;
    o.device = &device;
    o.paintArt = [](eng::TextureAtlas& atlas, SpriteBook& book) {
        for (const auto& [name, sprite] : ArtBook::LoadInto(atlas)) book.Add(name, sprite);
    };
    Build(o);
    StartBattle();
    CachedManager& c = cm();
    ASSERT_TRUE(c.mFlight_RankIcon[0] && c.mFlight_RankIcon[1]);
    auto same = [](const eng::Sprite& s, const eng::Sprite* want) {
        return want && s.valid() && s.texture == want->texture && s.pixelRect == want->pixelRect;
    };
    Flight_User& player = *GameManager::mPlayerData;

    SetScores([](int i) { return 100 * (i + 1); }, 1450); // the player 12th
    FlightObjectControl* killer = GameManager::mUserList[7].Get();
    ASSERT_NE(killer->mAllyNum, 0);
    c.mUserKilledByAI = killer;
    GameManager::instance()->RankRefresh();
    const auto& list = GameManager::mUserList;
    for (size_t i = 0; i < list.size(); ++i) {
        const eng::Sprite& icon = list[i]->mFlight_Profile_Icon->sprite;
        if (i == 0)
            EXPECT_TRUE(same(icon, c.mFlight_RankIcon[0]));
        else if (list[i].Get() == killer)
            EXPECT_TRUE(same(icon, c.mFlight_RankIcon[1]));
        else
            EXPECT_FALSE(icon.valid()) << "place " << i + 1;
    }
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(same(c.mRanking_FlightImg[row]->sprite,
                         c.mAIFlight_Sprite[GameManager::Rank[row]->mFlightType_Num]))
            << row;
    EXPECT_TRUE(same(c.mRanking_FlightImg[4]->sprite, c.mUserFlight_Sprite[player.mFlightType_Num]));

    // The player leading: its own picture on row 0, a computer aircraft's on row 4.
    SetScores([](int i) { return 100 * (i + 1); }, 5000);
    EXPECT_TRUE(same(c.mRanking_FlightImg[0]->sprite, c.mUserFlight_Sprite[player.mFlightType_Num]));
    EXPECT_TRUE(
        same(c.mRanking_FlightImg[4]->sprite, c.mAIFlight_Sprite[GameManager::Rank[4]->mFlightType_Num]));

    // The killer in the lead shows the leader's icon.
    c.mUserKilledByAI = GameManager::mUserList[1].Get();
    GameManager::mUserList[1]->mGetTotalExp = 100000;
    GameManager::instance()->RankRefresh();
    EXPECT_TRUE(same(GameManager::mUserList[0]->mFlight_Profile_Icon->sprite, c.mFlight_RankIcon[0]));
}
