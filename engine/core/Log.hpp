// Developer log: one line per message, to stderr and, once opened, to a file. Never shown to players.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends every line to this file as well; an empty path closes it. The first file opened in a
    // run also gets the lines written before it (a bounded number). False, with a line on the
    // console, when the file cannot be opened.
    static bool OpenFile(const std::string& path);
    // Lines at or above this level go to stderr (files and sinks get every line).
    static void SetConsoleLevel(LogLevel level);
    // Tests capture lines through a sink; pass nullptr to remove it.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
};

} // namespace eng
