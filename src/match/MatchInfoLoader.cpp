// A schedule row and its template.
#include "match/MatchInfoLoader.h"

#include "base/AppConstants.h"
#include "common/ColorPool.h"
#include "common/LabelFit.h"
#include "common/LabelShadow.h"
#include "common/LocalText.h"
#include "common/TemplatePool.h"
#include "common/UiColor.h"
#include "engine/core/ColorScience.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace App {

// Relies on the references being set already: CreateTemplate sets them while the row is inactive
// and wakes it afterwards.
void MatchInfoLoader::Awake()
{
    if (_refs.homeGoalText)
        _refs.homeGoalText->richText = true;
    if (_refs.awayGoalText)
        _refs.awayGoalText->richText = true;
}

// Fills the row from the match and can be called again for another one: names, colours and goals
// are all set anew. The exception is a missing team, whose flag and name stay as they were.
void MatchInfoLoader::Init(const Match& match, int index, bool canUpdateGoal)
{
    const ColorPool& colors = ColorPool::Ins();
    auto side = [&](const TeamPtr& team, engine::Ref<engine::Image>& flag, engine::Ref<engine::Text>& name) {
        if (!team)
            return;
        if (flag)
            flag->SetSprite(std::string(AppConstants::FLAGS_PATH) + team->Id);
        if (name) {
            LocalText::BindTeamName(name, team->Id, team->Name);
            // White is set explicitly too, so a row that showed the user's team before does not
            // keep the orange.
            name->color = team->IsUser ? ToUiColor(colors.Orange_Light) : engine::Color::White();
        }
    };
    side(match.TeamA, _refs.homeFlagImg, _refs.homeNameText);
    side(match.TeamB, _refs.awayFlagImg, _refs.awayNameText);
    LocalText::Bind(_refs.dashText, [](const Language& l) { return l.ScoreSeparator(); });
    // Both conditions are needed to show the goals; if either fails, UpdateGoal blanks the two
    // labels instead of showing 0 and 0.
    UpdateGoal(match.GoalA, match.GoalB, canUpdateGoal && match.IsDone);
    // Neighbouring rows alternate: index 0, 2, 4 take Blue_Light and 1, 3, 5 take Blue_Lighter.
    if (_refs.img)
        _refs.img->color = ToUiColor(index % 2 == 0 ? colors.Blue_Light : colors.Blue_Lighter);
}

engine::Color MatchInfoLoader::GoalColor(const glm::vec4& tone)
{
    // On the score box over the lighter of the two row tones.
    const engine::Color ground = engine::Over(SCORE_BOX, ToUiColor(ColorPool::Ins().Blue_Lighter));
    return engine::ReadableOn(ToUiColor(tone), ground, 4.5);
}

// The colours follow the two numbers even when the match is not finished, but the labels are then
// empty. At 2-1 home is green and away red, at 1-2 the reverse, and at 1-1 both keep the orange
// set first.
void MatchInfoLoader::UpdateGoal(int goalA, int goalB, bool isMatchFinished)
{
    const ColorPool& colors = ColorPool::Ins();
    engine::Color home = GoalColor(colors.Orange);
    engine::Color away = home;
    if (goalA > goalB) {
        home = GoalColor(colors.Green_Light);
        away = GoalColor(colors.Red);
    } else if (goalA < goalB) {
        home = GoalColor(colors.Red);
        away = GoalColor(colors.Green_Light);
    }
    if (_refs.homeGoalText) {
        _refs.homeGoalText->color = home;
        _refs.homeGoalText->SetText(isMatchFinished ? std::to_string(goalA) : "");
    }
    if (_refs.awayGoalText) {
        _refs.awayGoalText->color = away;
        _refs.awayGoalText->SetText(isMatchFinished ? std::to_string(goalB) : "");
    }
}

// Tries the pool's template, then falls back to CreateTemplate when there is no pool, no template
// in it, or the copy lacks this component.
MatchInfoLoader* MatchInfoLoader::CreateRow(engine::GameObject* parent)
{
    engine::GameObject* row = nullptr;
    if (auto* pool = Legacy::TemplatePool::Ins(); pool && pool->MatchInfo)
        row = engine::Instantiate(pool->MatchInfo, parent);
    MatchInfoLoader* loader = row ? row->GetComponent<MatchInfoLoader>() : nullptr;
    if (!loader) {
        // A copy without the component would otherwise stay under the parent as an extra, unfilled
        // row.
        if (row)
            engine::Destroy(row);
        loader = CreateTemplate(parent)->GetComponent<MatchInfoLoader>();
    }
    return loader;
}

// Builds the row inactive, lets the node builder fill the local pointers through Out, and copies
// them into Refs. The places are measured from the centre, here for the right half: the score box
// ends at 68, the flag runs from 80 to 176 and the name from 198 to 482. The left half mirrors it.
engine::GameObject* MatchInfoLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::Image* img = nullptr;
    engine::Image* homeFlag = nullptr;
    engine::Image* awayFlag = nullptr;
    engine::Text* homeName = nullptr;
    engine::Text* awayName = nullptr;
    engine::Text* homeGoal = nullptr;
    engine::Text* dash = nullptr;
    engine::Text* awayGoal = nullptr;
    // Centre out: the score box, a flag either side of it, then the names,
    // which keep a clear gap from their flags and shrink to fit.
    auto flag = [](const char* name, float x, engine::Image*& out) {
        // The 96 by 66 frame with insets of 3 leaves 90 by 60 for the flag, ringed by the shadow
        // colour.
        return engine::UiNode(std::string(name) + "Frame").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pos(x, 0).Size(96, 66)
            .Image(LABEL_SHADOW, 4, false)
            .Child(engine::UiNode(name).Stretch(3, 3, 3, 3).Image(engine::Color::White(), 0, false).Out(out));
    };
    auto label = [](const char* name, float x, float w, engine::TextAlign align, engine::Text*& out) {
        return engine::UiNode(name).Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pos(x, 0).Size(w, 100)
            .Label("", 44, engine::Color::White(), align).Out(out);
    };
    // The children's order matters: the score box comes before the goal labels, so they are drawn
    // over it. Each goal runs from 6 to 66 off the centre, inside the box's half width of 68,
    // which leaves the middle 12 to the dash.
    engine::GameObject* root =
        engine::UiNode("MatchInfo").Active(false).Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, 110)
            .Image(engine::Color::White(), 12).Out(img)
            .With<engine::LayoutElement>([](engine::LayoutElement& le) { le.preferredHeight = 110.f; })
            .Child(label("HomeName", -340, 284, engine::TextAlign::MiddleRight, homeName))
            .Child(flag("HomeFlag", -128, homeFlag))
            // A dark box under the goals, where the winner's green and the loser's red read.
            .Child(engine::UiNode("Score").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(136, 76)
                       .Image(SCORE_BOX, 14, false)
                       .Child(engine::UiNode("Dash").Stretch().Label("-", 40, {0.70f, 0.75f, 0.85f, 1.f}).Out(dash)))
            .Child(label("HomeGoal", -36, 60, engine::TextAlign::MiddleCenter, homeGoal))
            .Child(label("AwayGoal", 36, 60, engine::TextAlign::MiddleCenter, awayGoal))
            .Child(flag("AwayFlag", 128, awayFlag))
            .Child(label("AwayName", 340, 284, engine::TextAlign::MiddleLeft, awayName))
            .Build(parent);
    // The shared label helper makes text of size 44; the goals are raised above the names here.
    for (engine::Text* goal : {homeGoal, awayGoal}) {
        goal->fontSize = 52.f;
        goal->fontStyle = engine::FontStyle::Bold;
    }
    for (engine::Text* name : {homeName, awayName}) {
        KeepOnOneLine(*name);
        CastLabelShadow(*name);
    }
    // Added while the root is still inactive, so that Awake runs at SetActive below, with the
    // references in place. Waking the root before SetRefs would leave Awake with empty ones.
    auto* row = root->AddComponent<MatchInfoLoader>();
    Refs r;
    r.img = img;
    r.homeFlagImg = homeFlag;
    r.homeNameText = homeName;
    r.homeGoalText = homeGoal;
    r.awayFlagImg = awayFlag;
    r.awayNameText = awayName;
    r.awayGoalText = awayGoal;
    r.dashText = dash;
    row->SetRefs(std::move(r));
    root->SetActive(true);
    return root;
}

} // namespace App
