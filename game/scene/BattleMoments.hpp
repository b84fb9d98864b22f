// Moments of a battle that --scene can start on, so that each can be looked at on any screen:
// the player's shot hitting a target ("hit"), a critical hit ("critical"), a rival shot down
// ("kill"), a level-up ("levelup"), the player's death ("death") and the first-battle guide
// ("guide"). Each is set up the moment the battle shows, from the player's own aircraft, and is
// reached once what it shows has happened.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace eng {
class SceneObject;
}

class Flight_User;
class FlightObjectControl;
class ScoreObjectControl;

class BattleMoments {
public:
    static const std::vector<std::string_view>& Names();
    static bool Has(std::string_view tName);

    // Called every frame while the player's aircraft flies (and after, for "death"); true from
    // the frame the moment shows.
    bool Reach(std::string_view tName, Flight_User& tPlayer);

private:
    static void PlaceAhead(eng::SceneObject& tObject, Flight_User& tPlayer, float tDistance);
    bool mSetUp = false;
    eng::Ref<FlightObjectControl> mRival;
};
