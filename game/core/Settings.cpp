/*
 * Turns a one-based key number into a reference into GS_ID, or to a lasting empty string.
 */
#include "game/core/Settings.hpp"

const std::string& Settings::GamesServiceId(int tNumber) const {
    static const std::string kNone;
    if (tNumber < 1 || tNumber > kGamesServiceIds) return kNone;
    return GS_ID[static_cast<size_t>(tNumber - 1)];
}
