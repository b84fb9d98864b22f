// Both analytics services on the desktop: every event one JSON line appended to analytics.jsonl in
// the profile folder. The file is bounded: past kMaxBytes it becomes analytics.jsonl.1 (replacing an
// older one) and a new file starts, so at most about twice that is ever kept.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "game/services/AnalyticsClient.hpp"

class JsonLinesAnalytics : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMaxBytes = 512 * 1024;

    explicit JsonLinesAnalytics(std::string tFolder, size_t tMaxBytes = kMaxBytes);

    void CustomEvent(const std::string& tName, const std::map<std::string, int>& tParameters) override;
    void TextEvent(const std::string& tName, const std::string& tParameter,
                   const std::string& tValue) override;

    const std::string& path() const { return mPath; }
    // The clock that stamps each line (UTC); tests set their own.
    std::function<std::string()> mNow;

private:
    void Append(const std::string& tLine);
    std::string mPath;
    size_t mMaxBytes;
    bool mFailed = false; // reported once, until a write works again
};
