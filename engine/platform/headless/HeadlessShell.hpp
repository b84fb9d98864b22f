// A shell that only records what the game asked of the host, for tests to read.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Shell.hpp"

namespace eng {

class HeadlessShell : public Shell {
public:
    void OpenLink(const std::string& url) override { openedLinks.push_back(url); }
    void ShareText(const std::string& text) override { sharedTexts.push_back(text); }
    void Toast(const std::string& text) override { toasts.push_back(text); }
    void Quit() override { mQuit = true; }
    bool quitRequested() const override { return mQuit; }

    std::vector<std::string> openedLinks, sharedTexts, toasts;

private:
    bool mQuit = false;
};

} // namespace eng
