// Base of every component that puts something in the 3D view (mesh, sprite,
// line, trail, shadow). Enabled, active ones are listed in enable order for
// the display, which calls Draw once per frame. Draw reads the scene and
// never changes it.
#pragma once

#include "engine/render/RenderQueue.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class RenderComponent : public Component {
public:
    ~RenderComponent() override;

    virtual void Draw(RenderQueue& queue) const = 0;

    // Scenery that stays put (pitch, stands, goal frame, crowd rows): its
    // meshes and sprites go into the renderer's kept static layer, drawn
    // again only when they or the camera change. Transparent static things
    // lie under everything that moves, so mark only those behind the play.
    bool isStatic = false;
    // Sets isStatic on every render component of `root` and its children
    // (inactive ones too), as they are now: ones added later keep theirs.
    static void SetStaticUnder(const GameObject& root, bool isStatic = true);

    // The components drawn this frame, in the order they were enabled.
    [[nodiscard]] static const std::vector<RenderComponent*>& Enabled() noexcept;

protected:
    void OnEnable() final;
    void OnDisable() final;
    // For derived classes that need the enable/disable moments.
    virtual void OnRenderEnable() {}
    virtual void OnRenderDisable() {}

private:
    bool _listed = false;
};

} // namespace engine
