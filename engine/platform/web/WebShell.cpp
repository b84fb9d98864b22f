/*
 * Carries the shell's requests into the page through small JavaScript functions; strings cross as
 * UTF-8 pointers that are decoded before the call returns.
 */
#include "engine/platform/web/WebShell.hpp"

#include <emscripten/emscripten.h>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

// clang-format off
EM_JS(void, vantor_open_link, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// 1: handed to the system's share sheet; 0: copied to the clipboard (or tried to).
EM_JS(int, vantor_share_text, (const char* utf8), {
    const text = UTF8ToString(utf8);
    if (navigator.share) {
        // share() rejects when the player closes the sheet; the empty catch keeps that from
        // surfacing as an unhandled rejection.
        navigator.share({ text: text }).catch(() => {});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
    return 0;
});

EM_JS(void, vantor_leave_page, (), {
    if (window.vantorPage && window.vantorPage.leave) window.vantorPage.leave();
});
// clang-format on

} // namespace

void WebShell::OpenLink(const std::string& url) {
    if (Refused(url)) return;
    vantor_open_link(url.c_str());
}

void WebShell::ShareText(const std::string& text) {
    // Only a 0, the clipboard path, shows the toast, and it does not wait for the write to finish.
    if (vantor_share_text(text.c_str()) == 0) Toast(shareToastText());
}

void WebShell::Quit() {
    SystemShell::Quit();
    vantor_leave_page();
}

} // namespace eng
