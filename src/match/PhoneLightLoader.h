// A camera flash in the crowd: a brief bright glow that removes itself 0.1 s
// after it appears. Made by the stadium under a crowd row.
#pragma once

#include "engine/scene/Component.h"

namespace App::Stadium {

class PhoneLightLoader : public engine::Component {
public:
    static constexpr float LIFETIME = 0.1f;

    // The flash object (glow sprite) under `parent`.
    static PhoneLightLoader* Build(engine::GameObject* parent);

protected:
    void Start() override;

private:
    engine::Task IEDestroySelf();
};

} // namespace App::Stadium
