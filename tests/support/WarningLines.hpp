// The warnings (and errors) the log writes while a test runs, kept in `lines`; a fixture that
// derives from it hears them from its construction until its end, when the log goes back to its
// usual output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

class WarningLines {
public:
    WarningLines() {
        eng::Log::SetSink([this](eng::LogLevel level, std::string_view m) {
            if (level >= eng::LogLevel::Warning) lines.emplace_back(m);
        });
    }
    ~WarningLines() { eng::Log::SetSink(nullptr); }
    WarningLines(const WarningLines&) = delete;
    WarningLines& operator=(const WarningLines&) = delete;

    std::vector<std::string> lines;
};
