// A soft dark disc on the ground under the object (figures, the ball), in
// place of real shadows. It fades as the object rises and is gone at
// fadeHeight above the ground.
#pragma once

#include "engine/render/RenderComponent.h"

namespace engine {

class BlobShadow : public RenderComponent {
public:
    float radius = 0.5f;
    float opacity = 0.5f;
    float groundHeight = 0.0f;
    float fadeHeight = 3.0f;

    void Draw(RenderQueue& queue) const override;
};

} // namespace engine
