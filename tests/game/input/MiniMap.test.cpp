// The minimap's markers in a running battle: places, the crown on the leader, the skull on the
// player's killer, and no marker left behind.
#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"
#include "game/input/MiniMap.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

class MiniMapTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        map = CachedManager::instance()->mpMiniMap;
        ASSERT_TRUE(map);
    }
    static bool Hidden(const eng::RectTransform* m) { return m->anchoredPosition.x == MiniMap::kHidden.x; }
    static eng::Vec2 Place(const FlightObjectControl& f) {
        return f.transform().localPosition().xy() * MiniMap::kScale;
    }
    // Puts `f` first on the board.
    void Lead(FlightObjectControl& f) {
        auto& list = GameManager::mUserList;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == &f; });
        std::rotate(list.begin(), it, it + 1);
    }
    int HiddenCursors() {
        int n = 0;
        for (auto* c : map->mMiniMapCurser) n += Hidden(c);
        return n;
    }
    MiniMap* map = nullptr;
};

TEST_F(MiniMapTest, MarkersFollowTheAircraftAtHalfScale) {
    Flight_AI& a = *Enemies()[3];
    a.transform().SetLocalPosition({100, -50, 0});
    Lead(Player());
    map->Update();
    EXPECT_TRUE(Hidden(map->mMiniMapCrown)) << "the player leads";
    EXPECT_NEAR(map->mMiniMapPlayer->anchoredPosition.x, Place(Player()).x, 1e-3f);
    bool found = false;
    for (auto* c : map->mMiniMapCurser)
        if (std::abs(c->anchoredPosition.x - 50.66f) < 1e-3f &&
            std::abs(c->anchoredPosition.y + 25.33f) < 1e-3f)
            found = true;
    EXPECT_TRUE(found) << "(100, -50) is drawn at (50.66, -25.33)";
    EXPECT_EQ(HiddenCursors(), 25 - static_cast<int>(GameManager::mUserList.size() - 1));

    Lead(a);
    map->Update();
    EXPECT_FLOAT_EQ(map->mMiniMapCrown->anchoredPosition.x, 50.66f);
    EXPECT_FALSE(Hidden(map->mMiniMapPlayer));
}

TEST_F(MiniMapTest, TheKillerWearsTheSkullOnlyInTheGameItKilledIn) {
    map->Update();
    EXPECT_TRUE(Hidden(map->mMiniMapSkull));
    Flight_AI& killer = *Enemies()[2];
    Lead(Player());
    Player().mIsAntiDamage = false;
    Player().mCurrentHP = 1;
    killer.mCritical = -1;
    Player().HitDamage(50, killer.mAllyNum, killer, {});
    ASSERT_TRUE(Player().mIsDestroy);
    map->Update();
    EXPECT_FLOAT_EQ(map->mMiniMapSkull->anchoredPosition.x, Place(killer).x);
    EXPECT_EQ(HiddenCursors(), 25 - static_cast<int>(GameManager::mUserList.size() - 2));

    // Leave through the result window; the player's marker goes with the aircraft.
    Seconds(0.5f);
    ASSERT_TRUE(UIWindowResult::instance()->IsOpen());
    UIWindowResult::instance()->GoToMainScene();
    Frames(1);
    EXPECT_TRUE(Hidden(map->mMiniMapPlayer)) << "no marker for an aircraft that left";
    // The next game: the same computer aircraft fly on, but nobody has killed this player yet.
    for (int i = 0; i < 600 && GameSceneManager::mCurrentSceneType != GameSceneManager::Main; ++i) Frames(1);
    Seconds(1);
    UIWindowMain::instance()->Btn_GameStart();
    for (int i = 0; i < 300 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    Frames(2);
    EXPECT_TRUE(Hidden(map->mMiniMapSkull));
}

TEST_F(MiniMapTest, NothingMovesInTheHangar) {
    GameManager::mIsInGamePlaying = false;
    const eng::Vec2 before = map->mMiniMapPlayer->anchoredPosition;
    Player().transform().SetLocalPosition({-80, 80, 0});
    Frames(3);
    EXPECT_EQ(map->mMiniMapPlayer->anchoredPosition.x, before.x);
}

} // namespace

namespace {

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

// In the arena's corners the largest markers still sit wholly on the map's arena; the player's
// marker points where the aircraft flies, and the view outline stays on the arena too.
TEST_F(MiniMapTest, MarkersAndTheViewStayInsideTheArenaSquare) {
    eng::SceneObject* arena = map->sceneObject().Find("Arena");
    ASSERT_TRUE(arena);
    const eng::Rect square = arena->GetComponent<eng::RectTransform>()->ScreenRect();
    Flight_AI& a = *Enemies()[0];
    for (eng::Vec2 corner :
         {eng::Vec2{148.5f, 148.5f}, eng::Vec2{-148.5f, -148.5f}, eng::Vec2{148.5f, -148.5f}}) {
        a.transform().SetLocalPosition({corner.x, corner.y, 0});
        Player().transform().SetLocalPosition({-corner.x, -corner.y, 0});
        Lead(a);
        Frames(1);
        EXPECT_TRUE(Inside(map->mMiniMapCrown->ScreenRect(), square)) << corner.x << ", " << corner.y;
        EXPECT_TRUE(Inside(map->mMiniMapPlayer->ScreenRect(), square)) << corner.x << ", " << corner.y;
        EXPECT_TRUE(Inside(map->mViewRect->ScreenRect(), square)) << "the camera at " << -corner.x;
    }
    // The dart is drawn pointing up: turned, it points along the heading (away from the walls,
    // which take away the part of the heading that points into them).
    Player().transform().SetLocalPosition({0, 0, 0});
    Frames(2);
    const eng::Vec3 heading = Player().mLastMoveVector;
    const eng::Vec3 up = map->mMiniMapPlayer->sceneObject().transform().localRotation().Rotate({0, 1, 0});
    EXPECT_NEAR(up.x, heading.x, 1e-3f);
    EXPECT_NEAR(up.y, heading.y, 1e-3f);
}

} // namespace
