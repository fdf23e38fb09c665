// The browser loads its own WebGL: nothing to preload.
#include "engine/platform/GlDriverPreload.h"

namespace engine {

void BeginGlDriverPreload() {}
void FinishGlDriverPreload() {}

} // namespace engine
