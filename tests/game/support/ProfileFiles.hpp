// What the profile tests build profiles from: typed stored values, a scratch profile folder that
// goes with the test, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/PreferenceBackend.hpp"

namespace profile {

inline eng::PreferenceValue Int(int v) {
    return {eng::PreferenceValue::Type::Int, v, 0, {}};
}
inline eng::PreferenceValue Float(float v) {
    return {eng::PreferenceValue::Type::Float, 0, v, {}};
}
inline eng::PreferenceValue Text(std::string v) {
    return {eng::PreferenceValue::Type::String, 0, 0, std::move(v)};
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A new folder under /tmp, removed with everything in it when the test is done.
class ScratchFolder {
public:
    ScratchFolder() {
        char pattern[] = "/tmp/vantor-profile-XXXXXX";
        if (mkdtemp(pattern)) mPath = pattern;
        EXPECT_FALSE(mPath.empty()) << "cannot make a scratch folder";
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace profile
