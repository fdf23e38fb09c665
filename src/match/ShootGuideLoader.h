// The first-time shooting guide: a message and a finger that slides from the
// ball up towards the goal, pauses and starts again, until the match destroys
// the guide at the first launch of a ball. Made under the match's guide holder.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <optional>
#include <utility>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace App {

class ShootGuideLoader : public engine::Component {
public:
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float PAUSE_TIME = 0.5f;

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Text> msgText;
        engine::Ref<engine::RectTransform> fingerRT;
        glm::vec2 startPos{0.0f};
        glm::vec2 endPos{0.0f};
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The guide under `parent`, with the finger's path from the ball to the goal.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Start() override;
    // Follows the player's switch between the pointer and keys or a pad.
    void Update() override;

private:
    engine::Task IEMoveFinger();
    void ShowFor(bool keys);

    Refs _refs;
    std::optional<bool> _forKeys; // the texts up now: for keys and pad, or for touch
};

} // namespace App
