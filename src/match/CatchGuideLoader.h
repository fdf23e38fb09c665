// The first-time keeping guide: a large and a small message and a finger that
// swipes towards the left catch area again and again, until the user swipes
// there and the match destroys the guide. Made under the match's guide holder.
#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace App {

class CatchGuideLoader : public engine::Component {
public:
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float FIRST_DELAY = 0.5f;

    engine::Text* _largeGuideText = nullptr;
    engine::Text* _smallGuideText = nullptr;
    glm::vec2 _largeGuideTextDefaultModePos{0.0f};
    glm::vec2 _smallGuideTextDefaultModePos{0.0f};
    engine::RectTransform* _fingerRT = nullptr;
    glm::vec2 _startDefaultPos{0.0f};
    glm::vec2 _endDefaultPos{0.0f};

    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Start() override;

private:
    engine::Task IEMoveFinger();
};

} // namespace App
