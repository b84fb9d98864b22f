// The one line a platform operation writes when this machine has no such platform: once per
// operation and run, by name, so the log says what is missing without repeating itself.
#pragma once

#include <set>
#include <string>
#include <string_view>

class PlatformNotice {
public:
    static void NotAvailable(std::string_view tOperation);
    static bool Reported(std::string_view tOperation) {
        return sReported.count(std::string(tOperation)) != 0;
    }
    static void ResetStatics() { sReported.clear(); }

private:
    static inline thread_local std::set<std::string> sReported;
};
