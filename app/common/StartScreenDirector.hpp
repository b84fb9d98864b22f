// Takes the game to the screen --scene names the way a player gets there: the intro plays out,
// start is pressed in the hangar, and for the result the aircraft flies at the nearest enemy for
// a few seconds and is then shot down (declining to continue). A window is opened over the screen a player
// meets it on; the continue offer comes from dying at level 6. The advert after the result is
// closed as a player closes it, so that the result can be looked at.
#pragma once

#include <string>
#include <string_view>

#include "game/scene/BattleMoments.hpp"

class UIWindowResult;

class StartScreenDirector {
public:
    explicit StartScreenDirector(std::string screen) : mScreen(std::move(screen)) {}

    // Why the screen can never show, once that is known; empty while it may.
    const std::string& failure() const { return mFailure; }

    // Called before every frame's tick; true from the frame the screen shows.
    bool Step();

private:
    enum class Over { Hangar, Battle, Result };
    struct WindowScene {
        std::string_view name;
        const char* type; // the window's registry key
        Over over;
    };
    static const WindowScene* FindWindow(std::string_view name);
    static bool Covered();
    // The interstitial that follows the summary, waited for (it comes a moment after the summary's
    // entrance, or not at all when no advert loads) and closed once it may be.
    bool AdvertClosed(UIWindowResult& result);
    // Opens the window once; true while it is open. A window the scene does not hold fails the run.
    bool OpenOnce(const char* type);

    std::string mScreen;
    std::string mFailure;
    bool mStartPressed = false;
    bool mAdvertSeen = false;
    double mEnteredAt = -1;
    bool mOpened = false;
    bool mRaised = false;
    // Seconds of flight before the shot that ends the battle for the screens after it.
    static constexpr double kFlight = 3;
    double mFlyingSince = -1;
    BattleMoments mMoments;
};
