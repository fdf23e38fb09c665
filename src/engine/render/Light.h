// The scene's directional light: it shines along its object's +z (turning the
// object turns the light, as the stadium does between the two playing
// directions). The first enabled light lights the view, with its ambient.
#pragma once

#include "engine/core/Color.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    ~Light() override;

    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.45f, 0.45f, 0.48f, 1.0f};

    [[nodiscard]] static Light* Main();
    [[nodiscard]] DirectionalLight AsDirectional() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _listed = false;
};

} // namespace engine
