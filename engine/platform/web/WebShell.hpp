// The browser as host: links open in a new tab (web and mail links only), shared text goes to the
// system's share sheet where the browser has one and to the clipboard otherwise, toasts show as
// the game's own, and quitting leaves the page as the back button would.
#pragma once

#include <functional>
#include <string>

#include "engine/platform/Shell.hpp"

namespace eng {

class WebShell : public Shell {
public:
    using ToastHandler = std::function<void(const std::string&)>;

    void OpenLink(const std::string& url) override;
    void ShareText(const std::string& text) override;
    void Toast(const std::string& text) override;
    void Quit() override;
    bool quitRequested() const override { return mQuit; }

    void SetToastHandler(ToastHandler handler) { mToast = std::move(handler); }
    // What the toast after a copy to the clipboard says; the game sets it in the player's language.
    void SetShareToastText(std::string text) { mShareToast = std::move(text); }
    // Only web and mail links are opened; a javascript: link would run in the page.
    static bool IsOpenableLink(const std::string& url);

private:
    ToastHandler mToast;
    std::string mShareToast = "Copied to the clipboard";
    bool mQuit = false;
};

} // namespace eng
