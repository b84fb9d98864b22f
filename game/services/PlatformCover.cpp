#include "game/services/PlatformCover.hpp"

#include "game/services/LocalAdNetwork.hpp"
#include "game/services/LocalGamesServices.hpp"

bool PlatformCover::TakesBackKey() {
    return LocalAdNetwork::TakesBackKey() || LocalGamesServices::TakesBackKey();
}
