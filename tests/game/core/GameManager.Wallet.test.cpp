// The wallet at the edges of its integer: a huge amount must not wrap to a debt when coins are
// added, nor a spend take it below nothing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/support/GameFixture.hpp"
#include "game/support/ProfileFiles.hpp"

namespace {

class WalletTest : public GameFixture {};

TEST_F(WalletTest, AddingToAHugeWalletStaysAtTheTopInsteadOfWrapping) {
    constexpr int kTop = GameManager::kMaxCoin;
    GameManager::SetChangeUser_Coin(kTop - 10 - GameManager::mUser_Coin);
    GameManager::SetChangeUser_Coin(50); // the free coins
    EXPECT_EQ(GameManager::mUser_Coin, kTop);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_Coin", -1), kTop);
    // Even an add that alone would overflow the integer.
    GameManager::SetChangeUser_Coin(std::numeric_limits<int>::max());
    EXPECT_EQ(GameManager::mUser_Coin, kTop);
}

TEST_F(WalletTest, ASpendLargerThanTheWalletLeavesItEmpty) {
    GameManager::SetChangeUser_Coin(-GameManager::mUser_Coin - 1);
    EXPECT_EQ(GameManager::mUser_Coin, 0);
    GameManager::SetChangeUser_Coin(std::numeric_limits<int>::min());
    EXPECT_EQ(GameManager::mUser_Coin, 0);
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt("UserData_Coin", -1), 0);
    EXPECT_FALSE(GameManager::IsCheckCoin(1));
}

TEST_F(WalletTest, TheBattleShowsTheWalletFromItsFirstFrame) {
    Build({}, std::make_unique<eng::MemoryPreferenceBackend>(
                  eng::PreferenceMap{{"First", profile::Int(1)}, {"UserData_Coin", profile::Int(985)}}));
    StartBattle();
    EXPECT_EQ(CachedManager::instance()->mUserCoin_Text[1]->text(), "985");
}

} // namespace
