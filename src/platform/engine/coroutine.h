#pragma once
// The coroutine names the game uses, from the standard header where the library has it. The
// browser's library (libc++ 13) still keeps them under std::experimental, with the same
// meaning: they are brought into std here so that game code is written one way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
