// One row of the schedule screens: a match's two flags, names and goals.
// The user's team name is orange; the goals show only once the match is
// finished (and the row is asked to show them), coloured by who won.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tournaments/Match.h"

#include <utility>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class MatchInfoLoader : public engine::Component {
public:
    // What its template or Build authors, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> img;
        engine::Ref<engine::Image> homeFlagImg;
        engine::Ref<engine::Text> homeNameText;
        engine::Ref<engine::Text> homeGoalText;
        engine::Ref<engine::Image> awayFlagImg;
        engine::Ref<engine::Text> awayNameText;
        engine::Ref<engine::Text> awayGoalText;
        engine::Ref<engine::Text> dashText; // between the goals, as the language writes a score
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    void Init(const Match& match, int index, bool canUpdateGoal);
    void UpdateGoal(int goalA, int goalB, bool isMatchFinished);
    // The dark box under the two goals.
    static constexpr engine::Color SCORE_BOX{0.04f, 0.07f, 0.15f, 0.85f};
    // A pool tone (winner green, loser red, draw orange) made to read on the box.
    [[nodiscard]] static engine::Color GoalColor(const glm::vec4& tone);

    // The row template (TemplatePool.MatchInfo), built under `parent`.
    static engine::GameObject* CreateTemplate(engine::GameObject* parent);
    // A new row under `parent` from the pool's template (this one when the
    // pool has none); never null.
    static MatchInfoLoader* CreateRow(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    Refs _refs;
};

} // namespace App
