// An X display for tests that open a real window. Uses $DISPLAY when set
// (scripts/with-display provides one for the whole test run); otherwise
// starts a private Xvfb for this process and stops it at exit. Tests that
// get no display skip with the reason.
#pragma once

#include <string>

namespace testing_support {

// True when a display is available; `why` says what went wrong otherwise.
bool EnsureTestDisplay(std::string* why);

// Folder for pictures a test leaves behind (build/<preset>/artifacts/<area>).
std::string ArtifactPath(const std::string& area, const std::string& fileName);

} // namespace testing_support
