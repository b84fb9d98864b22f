/*
 * Polls the player's aircraft once per frame, turns what it sees into a list of finished lives,
 * and averages such a list. Observe holds the state of the life under way and asks CauseOfDeath
 * for the killer at the moment that life ends. Summarise needs none of that state and works on
 * whatever list it is given.
 */
#include "app/common/LifeLog.hpp"

#include <algorithm>

#include "game/aircraft/FlightObjectControl.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"

std::string LifeLog::CauseOfDeath() {
    const CachedManager* cm = CachedManager::instance();
    if (!cm) return "unknown";
    if (const auto* f = dynamic_cast<const FlightObjectControl*>(cm->mUserKilledByAI.Get()))
        return std::string(FlightSuffix(f->mFlightType_Category)) + " Lv " + std::to_string(f->mFlight_Level);
    if (cm->mUserKilledByObject) return "a score target";
    return "unknown";
}

void LifeLog::Observe(double now) {
    const Flight_User* p = GameManager::mPlayerData.Get();
    // A changed or vanished pointer ends the flight without recording a life; only the same
    // aircraft marked destroyed adds one. Clearing mFlying makes a wreck seen over many frames
    // count once.
    if (mFlying && (p != mPlayer || !p || p->mIsDestroy)) {
        mFlying = false;
        if (p && p == mPlayer && p->mIsDestroy)
            mLives.push_back({now - mStart, p->mFlight_Level, p->mKillCount - mStartKills, CauseOfDeath()});
    }
    // Not an else: an aircraft that replaces the old one starts its life in the same frame.
    if (!mFlying && p && !p->mIsDestroy) {
        mFlying = true;
        mPlayer = p;
        mStart = now;
        mStartKills = p->mKillCount;
    }
}

LifeLog::Summary LifeLog::Summarise(const std::vector<Life>& lives) {
    Summary s;
    s.lives = static_cast<int>(lives.size());
    if (lives.empty()) return s;
    for (const Life& l : lives) {
        s.meanSeconds += l.seconds;
        s.meanLevel += l.level;
        s.meanKills += l.kills;
        s.reachedLevel6 += l.level >= 6;
        s.reachedLevel10 += l.level >= 10;
        s.over60s += l.seconds >= 60;
        s.under20s += l.seconds < 20;
    }
    const double n = static_cast<double>(lives.size());
    // The shares are plain counts until here: 3 of 4 lives at level 6 become 0.75.
    for (double* v : {&s.meanSeconds, &s.meanLevel, &s.meanKills, &s.reachedLevel6, &s.reachedLevel10,
                      &s.over60s, &s.under20s})
        *v /= n;
    return s;
}
