// Coroutine: the standard coroutine types under one name, from <coroutine> or, on a standard
// library that has only the Coroutines TS header (the browser build's), from there.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace rd::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace rd::coro
#else
#include <experimental/coroutine>
namespace rd::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace rd::coro
#endif
