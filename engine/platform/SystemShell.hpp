// What every real host's shell shares: toasts shown by the handler the game installs (logged until
// there is one), the toast after a share in the player's language, the quit request, and the rule
// that only web and mail links are handed to the system.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/Shell.hpp"

namespace eng {

class SystemShell : public Shell {
public:
    using ToastHandler = std::function<void(const std::string&)>;

    void Toast(const std::string& text) override;
    void Quit() override { mQuit = true; }
    bool quitRequested() const override { return mQuit; }

    void SetToastHandler(ToastHandler handler) { mToast = std::move(handler); }
    // What the toast after a copy to the clipboard says; the game sets it in the player's language.
    void SetShareToastText(std::string text) { mShareToast = std::move(text); }
    const std::string& shareToastText() const { return mShareToast; }
    // What the toast says, before the address, when the system could not open a link.
    void SetLinkFailedText(std::string text) { mLinkFailed = std::move(text); }

    // http, https and mailto with something after the scheme: anything else could start a program
    // (file:, a path) or run in a page (javascript:).
    static bool IsOpenableLink(const std::string& url);

protected:
    // True, with a warning in the log, for a link that must not be opened.
    static bool Refused(const std::string& url);
    // The player still gets the address: a toast carrying it, and why in the log.
    void LinkFailed(const std::string& url, const std::string& why);

private:
    ToastHandler mToast;
    std::string mShareToast = "Copied to the clipboard";
    std::string mLinkFailed = "Could not open the link: ";
    bool mQuit = false;
};

} // namespace eng
