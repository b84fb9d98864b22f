/*
 * Logs an operation only when its name is new to the set of reported ones.
 */
#include "game/services/PlatformNotice.hpp"

#include "engine/core/Log.hpp"

void PlatformNotice::NotAvailable(std::string_view tOperation) {
    if (!sReported.insert(std::string(tOperation)).second) return;
    eng::Log::Info(std::string(tOperation) + ": not available on this platform");
}
