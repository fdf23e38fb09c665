// One row of the schedule screens: a match's two flags, names and goals.
// The user's team name is orange; the goals show only once the match is
// finished (and the row is asked to show them), coloured by who won.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tournaments/Match.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class MatchInfoLoader : public engine::Component {
public:
    engine::Ref<engine::Image> _img;
    engine::Ref<engine::Image> _homeFlagImg;
    engine::Ref<engine::Text> _homeNameText;
    engine::Ref<engine::Text> _homeGoalText;
    engine::Ref<engine::Image> _awayFlagImg;
    engine::Ref<engine::Text> _awayNameText;
    engine::Ref<engine::Text> _awayGoalText;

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
};

} // namespace App
