// Clips what its object's children paint, and where they can be hit, to the
// object's rectangle (the viewport of a scroll area).
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {};

} // namespace engine
