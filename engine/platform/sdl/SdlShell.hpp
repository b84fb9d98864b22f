// The desktop host: links open with the system's opener (never through a shell), shared text
// goes to the clipboard with a toast, and quitting ends the main loop.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/SystemShell.hpp"

namespace eng {

class SdlShell : public SystemShell {
public:
    void OpenLink(const std::string& url) override;
    void ShareText(const std::string& text) override;
    // Hears how each opener started since ended; one that failed gives the player the address.
    void Poll() override;

    // The program handed each link (xdg-open on Linux desktops); tests hand it others.
    void SetLinkOpener(std::string program) { mOpener = std::move(program); }
    // Openers not yet heard back from.
    size_t openersRunning() const { return mRunning.size(); }

private:
    struct Opener {
        int pid;
        std::string url;
    };
    std::string mOpener = "xdg-open";
    std::vector<Opener> mRunning;
};

} // namespace eng
