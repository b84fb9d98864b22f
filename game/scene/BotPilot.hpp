// A stand-in player for the simulation and for reaching a screen from the command line: it
// steers the player's aircraft at the nearest enemy with the desktop keys, as a person would.
#pragma once

class Flight_User;

class BotPilot {
public:
    // One frame of steering; releases the keys when there is nothing to chase.
    static void SteerAtNearestEnemy(const Flight_User* player);
};
