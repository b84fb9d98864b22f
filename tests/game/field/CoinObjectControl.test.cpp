// Field coins: seventy spawned once, two seconds apart; any aircraft takes one, only the player's
// fills the wallet (saved at once) and the battle's count; a taken coin is gone ten seconds and
// comes back somewhere else, whole.
#include "game/field/CoinObjectControl.hpp"

#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class CoinTest : public PlayerFixture {
protected:
    CoinObjectManager& Coins() { return *CoinObjectManager::instance(); }
};

TEST_F(CoinTest, SeventyCoinsTwoSecondsApartAndASecondSpawnAddsNone) {
    Seconds(1.9f);
    EXPECT_EQ(Coins().mCoinList.size(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(Coins().mCoinList.size(), 1u);
    Seconds(20);
    EXPECT_EQ(Coins().mCoinList.size(), 11u);
    Coins().FirstSpawn_Coin(); // while the first spawn still runs
    Seconds(130);
    ASSERT_EQ(Coins().mCoinList.size(), 70u);
    Coins().mCoinList[0]->Get_Coin(3); // one away on its return timer
    Coins().FirstSpawn_Coin();
    Seconds(5);
    EXPECT_EQ(Coins().mCoinList.size(), 70u);
    for (const CoinObjectControl* c : Coins().mCoinList) {
        const eng::Vec3 p = c->transform().localPosition();
        EXPECT_LE(std::fabs(p.x), 148.0f);
        EXPECT_LE(std::fabs(p.y), 148.0f);
    }
}

TEST_F(CoinTest, ThePlayersCoinFillsTheWalletAComputersOnlyTakesItAway) {
    StartBattle();
    Shelter();
    for (int i = 0; i < 600 && Coins().mCoinList.size() < 2; ++i) Frames(1);
    ASSERT_GE(Coins().mCoinList.size(), 2u);
    CoinObjectControl& mine = *Coins().mCoinList[0];
    CoinObjectControl& theirs = *Coins().mCoinList[1];
    const int wallet = GameManager::mUser_Coin;

    theirs.Get_Coin(5);
    EXPECT_EQ(GameManager::mUser_Coin, wallet);
    EXPECT_EQ(Player().mGetTotalCoin, 0);
    EXPECT_FALSE(theirs.mCollider->enabled());

    // Flown over by the player's aircraft, through the real contact.
    mine.transform().SetPosition(Player().BodyPosition());
    Frames(2);
    EXPECT_EQ(GameManager::mUser_Coin, wallet + 1);
    EXPECT_EQ(Player().mGetTotalCoin, 1);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_Coin"), wallet + 1);
    EXPECT_FALSE(mine.mCollider->enabled());
    // Gone for ten seconds: flying over it again takes nothing.
    Seconds(1);
    mine.Get_Coin(0);
    EXPECT_EQ(GameManager::mUser_Coin, wallet + 1);

    const eng::Vec3 where = mine.transform().localPosition();
    Seconds(8.8f);
    EXPECT_FALSE(mine.mCollider->enabled());
    Seconds(0.3f);
    EXPECT_TRUE(mine.mCollider->enabled());
    EXPECT_NE(mine.transform().localPosition().x, where.x) << "back somewhere else";
    EXPECT_FLOAT_EQ(mine.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(mine.mSprite->color.a, 1.0f);
}

} // namespace
