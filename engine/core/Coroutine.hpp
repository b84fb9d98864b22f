// The standard coroutine names, also where the library has only the pre-standard
// <experimental/coroutine> (the libc++ of Debian's emscripten): the compiler there looks the
// traits up in std::experimental, and the aliases let the rest of the code say std::.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
