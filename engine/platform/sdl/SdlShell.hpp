// The desktop host: links open with the system's opener (never through a shell), shared text
// goes to the clipboard with a toast, and quitting ends the main loop.
#pragma once

#include "engine/platform/SystemShell.hpp"

namespace eng {

class SdlShell : public SystemShell {
public:
    void OpenLink(const std::string& url) override;
    void ShareText(const std::string& text) override;
};

} // namespace eng
