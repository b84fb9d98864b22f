// The host around the game: opening links, sharing text, short toasts and quitting.
#pragma once

#include <string>

namespace eng {

class Shell {
public:
    virtual ~Shell() = default;
    virtual void OpenLink(const std::string& url) = 0;
    virtual void ShareText(const std::string& text) = 0;
    virtual void Toast(const std::string& text) = 0;
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
    // Once a frame, before the scene ticks: what the host answered since (a link it could not open).
    virtual void Poll() {}
};

} // namespace eng
