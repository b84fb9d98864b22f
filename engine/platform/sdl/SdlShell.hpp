// The desktop host: links open with the system's opener (never through a shell), shared text
// goes to the clipboard with a toast, and quitting ends the main loop.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/Shell.hpp"

namespace eng {

class SdlShell : public Shell {
public:
    using ToastHandler = std::function<void(const std::string&)>;

    void OpenLink(const std::string& url) override;
    void ShareText(const std::string& text) override;
    // Shown by the handler the game installs (an in-game toast); logged until there is one.
    void Toast(const std::string& text) override;
    void Quit() override { mQuit = true; }
    bool quitRequested() const override { return mQuit; }

    void SetToastHandler(ToastHandler handler) { mToast = std::move(handler); }
    // What the toast after a share says; the game sets it in the player's language.
    void SetShareToastText(std::string text) { mShareToast = std::move(text); }
    // Only web and mail links are handed to the opener; anything else could start a program.
    static bool IsOpenableLink(const std::string& url);

private:
    ToastHandler mToast;
    std::string mShareToast = "Copied to the clipboard";
    bool mQuit = false;
};

} // namespace eng
