// The host's link opener, text-share sheet and quit, for the windows that use them. The program
// hands its shell over at start; without one (simulation, tests) a request is logged and dropped.
#pragma once

#include <string>

namespace eng {
class Shell;
class SystemShell;
} // namespace eng

class PlatformShell {
public:
    static void Set(eng::Shell* tShell) { sShell = tShell; }
    // A real host: its toasts show as the game's in-game toast and its own words are in the
    // player's language; then it is the one the windows use.
    static void Connect(eng::SystemShell& tShell);
    static eng::Shell* Get() { return sShell; }

    static void OpenLink(const std::string& tUrl);
    static void ShareText(const std::string& tText);
    static void Quit();

    static void ResetStatics() { sShell = nullptr; }

private:
    static inline thread_local eng::Shell* sShell = nullptr;
};
