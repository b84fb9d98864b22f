// Values that differ between builds and stores rather than between battles: the store links, the
// advert network ids, the games-service ids and the log file name. Filled from assets/settings.json.
#pragma once

#include <array>
#include <string>

#include "game/core/Singleton.hpp"

class Settings : public Singleton<Settings> {
public:
    static constexpr int kGamesServiceIds = 33;

    std::string GameStoreLink;      // the game's own store page (share, review)
    std::string DeveloperStoreLink; // the developer's page (more games)

    // First advert network: application id and the three ad units.
    std::string App_ID;
    std::string HalfBanner_Ad_ID;
    std::string Interstitial_Ad_ID;
    std::string Reward_Ad_ID;
    // Second video network.
    std::string VideoAd_GameId;
    bool VideoAd_TestMode = true;

    // Achievement and leaderboard ids; entry n - 1 holds the id of key GS_ID_nn.
    std::array<std::string, kGamesServiceIds> GS_ID;

    std::string LogFileName = "vantor.log";

    // The id of key GS_ID_nn (n = 1 .. 33); empty for any other n.
    const std::string& GamesServiceId(int tNumber) const;
};
