/*
 * Combines the advert and games-page services into one answer; for Covers, a service without a
 * current instance covers nothing.
 */
#include "game/services/PlatformCover.hpp"

#include "game/services/LocalAdNetwork.hpp"
#include "game/services/LocalGamesServices.hpp"

bool PlatformCover::Covers() {
    const LocalAdNetwork* ads = LocalAdNetwork::Current();
    const LocalGamesServices* games = LocalGamesServices::Current();
    return (ads && ads->isShowing()) || (games && games->page() != LocalGamesServices::Page::None);
}

// The games services are not asked when the adverts take the key.
bool PlatformCover::TakesBackKey() {
    return LocalAdNetwork::TakesBackKey() || LocalGamesServices::TakesBackKey();
}
