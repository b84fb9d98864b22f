// The browser as host: links open in a new tab (web and mail links only), shared text goes to the
// system's share sheet where the browser has one and to the clipboard otherwise, and quitting
// leaves the page as the back button would.
#pragma once

#include "engine/platform/SystemShell.hpp"

namespace eng {

class WebShell : public SystemShell {
public:
    void OpenLink(const std::string& url) override;
    void ShareText(const std::string& text) override;
    void Quit() override;
};

} // namespace eng
