// Keeps a profile in the browser's local storage, as the same typed JSON text the desktop writes to
// its file, under one key. Local storage writes are whole and synchronous, so a closed tab leaves
// the old or the new text. A text that cannot be read is copied aside under a new key, logged,
// and never overwritten; the profile then starts from defaults.
#pragma once

#include <string>

#include "engine/storage/PreferenceBackend.hpp"

namespace eng {

class WebPreferenceBackend : public PreferenceBackend {
public:
    explicit WebPreferenceBackend(std::string key = "vantor.profile");

    bool Load(PreferenceMap& out) override;
    bool Write(const PreferenceMap& values) override;

    const std::string& key() const { return mKey; }

private:
    std::string mKey;
    // Set when an unreadable text could not be copied aside: writing would destroy it.
    bool mBlocked = false;
};

} // namespace eng
