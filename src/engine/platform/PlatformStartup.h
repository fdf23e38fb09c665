// Hands the engine what the platform provides, so the layers below never
// include a platform header: the log writer (SDL's log, logcat on a phone)
// and the maker of the default HTTP transport (libcurl). A program calls it
// first thing in main; calling it again changes nothing.
#pragma once

namespace engine::platform {

void Start();

} // namespace engine::platform
