// The lives of the player's aircraft in a run of the game, for the simulation's report: each from
// the aircraft's start (or continue) to its death, with the seconds flown, the level reached, the
// aircraft shot down and what brought it down. A battle left without a death ends no life.
#pragma once

#include <string>
#include <vector>

class Flight_User;

class LifeLog {
public:
    struct Life {
        double seconds = 0;
        int level = 1;
        int kills = 0;
        std::string cause; // "Lazer Lv 7" for a computer aircraft, "a score target", "unknown"
    };
    struct Summary {
        int lives = 0;
        double meanSeconds = 0, meanLevel = 0, meanKills = 0;
        double reachedLevel6 = 0, reachedLevel10 = 0; // shares of the lives, 0..1
        double over60s = 0, under20s = 0;             // shares of the lives, 0..1
    };

    // Called after every frame, with the run's clock.
    void Observe(double now);
    const std::vector<Life>& lives() const { return mLives; }
    static Summary Summarise(const std::vector<Life>& lives);

private:
    static std::string CauseOfDeath();
    std::vector<Life> mLives;
    const Flight_User* mPlayer = nullptr;
    bool mFlying = false;
    double mStart = 0;
    int mStartKills = 0;
};
