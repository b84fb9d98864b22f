#include "engine/platform/sdl/SdlShell.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

// On a Linux desktop the opener is started here rather than by SDL, which cannot say whether it
// worked and lets its chatter into the game's output: a browser that refuses to start (as root,
// say) left the player with nothing on screen and shell noise in the log.
#if defined(__linux__) && !defined(__ANDROID__)
#define VANTOR_OWN_LINK_OPENER 1
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;
#endif

namespace eng {

void SdlShell::OpenLink(const std::string& url) {
    if (Refused(url)) return;
#ifdef VANTOR_OWN_LINK_OPENER
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    std::string program = mOpener, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) {
        LinkFailed(url, mOpener + " could not start: " + std::strerror(failed));
        return;
    }
    mRunning.push_back({static_cast<int>(pid), url});
#else
    if (SDL_OpenURL(url.c_str()) != 0) LinkFailed(url, SDL_GetError());
#endif
}

void SdlShell::Poll() {
#ifdef VANTOR_OWN_LINK_OPENER
    // An opener that found a browser usually waits for it to close: it stays here until then.
    for (size_t i = 0; i < mRunning.size();) {
        int status = 0;
        const pid_t done = ::waitpid(mRunning[i].pid, &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            const std::string why = WIFEXITED(status)
                                        ? "exit status " + std::to_string(WEXITSTATUS(status))
                                        : "stopped by signal " + std::to_string(WTERMSIG(status));
            LinkFailed(mRunning[i].url, mOpener + " failed (" + why + ")");
        }
        mRunning.erase(mRunning.begin() + static_cast<std::ptrdiff_t>(i));
    }
#endif
}

void SdlShell::ShareText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("shell: clipboard unavailable: ") + SDL_GetError());
    Toast(shareToastText());
}

} // namespace eng
