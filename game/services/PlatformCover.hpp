// Whether a platform's own screen (an advert, the games pages) covers the game. The back key is
// that screen's while it shows, and so is the press that closed it: windows under it must not
// hear it.
#pragma once

class PlatformCover {
public:
    static bool TakesBackKey();
    // Whether such a screen is on top of the game now.
    static bool Covers();
};
