// The platform services' own screens that --scene can start on, reached from the hangar the way a
// player reaches them.
#pragma once

#include <string_view>
#include <vector>

class ServiceScreens {
public:
    // "advert" (a reward video), "interstitial", "banner", "achievements", "leaderboard",
    // "toast".
    static const std::vector<std::string_view>& Names();
    static bool Has(std::string_view tName);
    // Called every frame while the hangar shows; true from the frame the screen shows.
    static bool Reach(std::string_view tName);

private:
    static inline thread_local bool sSignInAsked = false;
};
