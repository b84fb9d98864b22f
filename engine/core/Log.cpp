#include "engine/core/Log.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {
// Lines written before the first log file opens are kept (up to this many) and written to it first,
// so the file holds everything the console showed from the start of the run.
constexpr size_t kMaxEarlyLines = 512;

// One log for the process: worlds on several threads write whole lines, one at a time.
struct LogState {
    std::recursive_mutex mutex; // a sink may log again
    std::FILE* file = nullptr;
    LogLevel consoleLevel = LogLevel::Info;
    Log::Sink sink;
    bool fileEverOpened = false;
    std::vector<std::string> early;
    size_t earlyDropped = 0;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
std::string Line(LogLevel level, std::string_view message) {
    std::string line = "[";
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    return line;
}
} // namespace

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.sink) s.sink(level, message);
    const std::string line = Line(level, message);
    if (level >= s.consoleLevel) std::fputs(line.c_str(), stderr);
    if (s.file) {
        std::fputs(line.c_str(), s.file);
        std::fflush(s.file);
    } else if (!s.fileEverOpened) {
        if (s.early.size() < kMaxEarlyLines)
            s.early.push_back(line);
        else
            ++s.earlyDropped;
    }
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    // Non-blocking, so that a named pipe in the log's place cannot hang the start; only a regular
    // file is written to.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    std::string why = fd < 0 ? std::strerror(errno) : std::string();
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) why = "not a regular file";
    if (fd >= 0 && why.empty()) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        s.file = ::fdopen(fd, "a");
        if (!s.file) why = std::strerror(errno);
    }
    if (!s.file) {
        if (fd >= 0) ::close(fd);
        Warning("Log: cannot open " + path + " (" + why + "); lines go to the console only");
        return false;
    }
    if (!s.fileEverOpened) {
        s.fileEverOpened = true;
        for (const std::string& line : s.early) std::fputs(line.c_str(), s.file);
        if (s.earlyDropped)
            std::fprintf(s.file, "[warning] Log: %zu earlier lines were not kept\n", s.earlyDropped);
        std::fflush(s.file);
        s.early.clear();
        s.early.shrink_to_fit();
    }
    return true;
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}
void Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

} // namespace eng
