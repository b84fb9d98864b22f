// Where a preference store keeps its values between runs: memory for tests, a file on desktop,
// the browser's local storage on the web. A backend only loads and replaces the whole set.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace eng {

struct PreferenceValue {
    enum class Type : uint8_t { Int, Float, String };
    Type type = Type::Int;
    int i = 0;
    float f = 0;
    std::string s;

    bool operator==(const PreferenceValue&) const = default;
};

// Ordered so that a written file lists its keys in a stable order; std::less<> lets look-ups take
// string views without building a std::string.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    // Fills `out` with the stored values (left empty for a new profile). A backend reports stored data
    // it cannot read itself and hands over what it could read. Returns true when the stored copy was
    // set aside or is incomplete, so the store should write a fresh one at its next flush.
    virtual bool Load(PreferenceMap& out) = 0;
    // Replaces the stored values with `values`; false when they could not be written.
    virtual bool Write(const PreferenceMap& values) = 0;
    // True when this run may read the stored copy but must not write it (another copy of the game
    // owns it): the store then keeps its changes in memory without trying to write them.
    virtual bool ReadOnly() const { return false; }
};

} // namespace eng
