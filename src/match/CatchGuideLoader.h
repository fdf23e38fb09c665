// The first-time keeping guide: a large and a small message and a finger that
// swipes towards the left catch area again and again, until the user swipes
// there and the match destroys the guide. Made under the match's guide holder.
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

class CatchGuideLoader : public engine::Component {
public:
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float FIRST_DELAY = 0.5f;

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Text> largeGuideText;
        engine::Ref<engine::Text> smallGuideText;
        glm::vec2 largeGuideTextDefaultModePos{0.0f};
        glm::vec2 smallGuideTextDefaultModePos{0.0f};
        engine::Ref<engine::RectTransform> fingerRT;
        glm::vec2 startDefaultPos{0.0f};
        glm::vec2 endDefaultPos{0.0f};
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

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
