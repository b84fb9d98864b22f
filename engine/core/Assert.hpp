// Checks of the caller's side of a contract. A broken one is a programming mistake: debug and
// sanitizer builds stop at once with the message, so it is found where it happens; release builds
// go on with the graceful fallback the code around the check provides.
//
//   if (!ENG_ASSERT(layer >= 0 && layer < kMaxLayers, "collider layer out of range")) return;
//
// The check is an expression worth its condition, so the fallback reads the same in every build.
#pragma once

namespace eng::detail {

// Logs the message with its place and ends the process.
[[noreturn]] void AssertFailed(const char* message, const char* condition, const char* file, int line);

inline bool Check(bool ok) {
    return ok;
}
inline bool Check(bool ok, const char* message, const char* condition, const char* file, int line) {
    if (!ok) AssertFailed(message, condition, file, line);
    return ok;
}

} // namespace eng::detail

#ifdef NDEBUG
#define ENG_ASSERT(condition, message) (::eng::detail::Check(static_cast<bool>(condition)))
#else
#define ENG_ASSERT(condition, message)                                                                       \
    (::eng::detail::Check(static_cast<bool>(condition), message, #condition, __FILE__, __LINE__))
#endif
