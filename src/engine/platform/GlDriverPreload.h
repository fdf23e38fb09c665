// Loads the OpenGL driver on a thread of its own while the program connects
// to the display. Under Mesa's software renderer the driver and the LLVM
// library beneath it take longer to load than anything else before the first
// frame; begun at start-up, the load overlaps with the work before the window,
// and SDL's own load later finds the driver already in memory. Started by the
// game's start-up code, awaited by CreateSdlWindow.
#pragma once

#include <string>

namespace engine {

// Starts the load when software rendering is certain (no GPU device, or
// LIBGL_ALWAYS_SOFTWARE); does nothing otherwise or when already started.
void BeginGlDriverPreload();
// Waits until a started load has finished; returns at once otherwise.
void FinishGlDriverPreload();

// Where Mesa looks for its drivers: the entries of LIBGL_DRIVERS_PATH when set,
// else the "dri" folder beside the GL vendor library. Pure, for tests.
[[nodiscard]] std::string GlDriverFolders(const char* driversPathVariable, const std::string& vendorLibraryFolder);

} // namespace engine
