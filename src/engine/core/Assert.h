// Contracts: VANTARO_ASSERT(cond, msg) stops the program, naming the file,
// the line, the condition and `msg`, when `cond` is false. It is on in the
// debug and sanitize builds (VANTARO_ASSERTS) and costs nothing in release,
// where `cond` is not evaluated: use it for what a caller must never do,
// never for outside data (that gets a logged fallback instead).
#pragma once

namespace engine {

// Writes the failure to standard error and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line) noexcept;

} // namespace engine

#if VANTARO_ASSERTS
#define VANTARO_ASSERT(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::engine::AssertFailed(#cond, msg, __FILE__, __LINE__))
#else
#define VANTARO_ASSERT(cond, msg) static_cast<void>(sizeof((cond) ? 1 : 0))
#endif
