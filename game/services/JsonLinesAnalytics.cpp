#include "game/services/JsonLinesAnalytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "game/core/WallClock.hpp"

JsonLinesAnalytics::JsonLinesAnalytics(std::string tFolder, size_t tMaxBytes)
    : mNow(WallClock::NowText), mPath((std::filesystem::path(tFolder) / kFileName).string()),
      mMaxBytes(tMaxBytes) {}

void JsonLinesAnalytics::CustomEvent(const std::string& tName,
                                     const std::map<std::string, int>& tParameters) {
    nlohmann::json line = {
        {"time", mNow()}, {"service", "events"}, {"event", tName}, {"params", tParameters}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::TextEvent(const std::string& tName, const std::string& tParameter,
                                   const std::string& tValue) {
    nlohmann::json line = {
        {"time", mNow()}, {"service", "progress"}, {"event", tName}, {"params", {{tParameter, tValue}}}};
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::Append(const std::string& tLine) {
    const std::string text = tLine + "\n";
    // Never follows a link and never waits on a pipe: only a plain file of ours is written.
    int fd = ::open(mPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EINVAL;
    }
    if (fd >= 0 && static_cast<size_t>(st.st_size) + text.size() > mMaxBytes && st.st_size > 0) {
        ::close(fd);
        std::error_code ec;
        std::filesystem::rename(mPath, mPath + ".1", ec);
        // Whatever stands in the older file's way, the current one never grows past the bound.
        const int truncate = ec ? O_TRUNC : 0;
        fd = ::open(mPath.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | truncate, 0644);
    }
    bool ok = fd >= 0;
    if (ok) {
        // O_APPEND writes of one line at a time: a line is never interleaved with another's.
        const ssize_t n = ::write(fd, text.data(), text.size());
        ok = n == static_cast<ssize_t>(text.size());
        ::close(fd);
    }
    if (!ok && !mFailed) eng::Log::Warning("analytics: cannot write " + mPath + ": " + std::strerror(errno));
    mFailed = !ok;
}
