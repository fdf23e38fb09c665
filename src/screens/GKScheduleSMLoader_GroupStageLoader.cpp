// The group table and the group's matches.
#include "screens/GKScheduleSMLoader_GroupStageLoader.h"

#include "common/ColorPool.h"
#include "common/LocalText.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "match/MatchInfoLoader.h"
#include "screens/GKScheduleSMLoader_TeamInfoLoader.h"
#include "tournaments/GKManager.h"
#include "tournaments/MatchSimulation.h"

#include <string>
#include <vector>

namespace App {

// Builds the group-stage view and fills it from the current league. CreateTemplate lays out a
// header, a stack for the table rows and a stack for the match rows, hands them to the component
// and only then activates the object, so Awake finds the header image and can tint it. IEInit does
// the filling: it takes the user's group from the league GKManager holds, replaces the children of
// both stacks and writes the group name. A part whose holder or data is null is skipped, so the
// view can stay partly empty.
void GKScheduleSMLoader_GroupStageLoader::Awake()
{
    if (_refs.groupHeaderBgImg)
        _refs.groupHeaderBgImg->color = ToUiColor(ColorPool::Ins().Red);
}

// All the filling happens ahead of the only co_await. It can be run again on a filled view,
// because both stacks are emptied before new rows are added; without a league they just end up
// empty.
engine::Task GKScheduleSMLoader_GroupStageLoader::IEInit()
{
    auto* gk = Single::GKManager::Ins();
    Single::GKLeague* league = gk && gk->CurLeague() ? gk->CurLeague().get() : nullptr;
    Single::GKGroup* group = league ? league->GetUserGroup() : nullptr;
    if (_refs.teamsHolder) {
        for (engine::GameObject* child : _refs.teamsHolder->Children())
            engine::Destroy(child);
        if (group) {
            int i = 0;
            // The sorted order becomes the order of the rows from top to bottom, and i picks each
            // row's stripe.
            for (const TeamPtr& team : MatchSimulation::SortTeamsByPoint(group->Teams)) {
                engine::GameObject* row = GKScheduleSMLoader_TeamInfoLoader::CreateTemplate(_refs.teamsHolder.Get());
                row->SetName(team->Name);
                auto* info = row->GetComponent<GKScheduleSMLoader_TeamInfoLoader>();
                info->Init(i++, team);
                // Must follow Init, which sets the stripe colour and would paint over the green.
                if (team->IsQualified)
                    info->Highlight();
            }
        }
    }
    if (_refs.groupNameText && group) {
        _refs.groupNameText->SetText(group->Name);
        _refs.groupNameText->alignment = engine::TextAlign::MiddleLeft;
    }
    if (_refs.matchesHolder) {
        for (engine::GameObject* child : _refs.matchesHolder->Children())
            engine::Destroy(child);
        if (league) {
            // Counts rows and not list entries: for match, null, match the rows get 0 and 1.
            int i = 0;
            for (const MatchPtr& match : league->GetGroupMatchesByRound())
                if (match)
                    MatchInfoLoader::CreateRow(_refs.matchesHolder.Get())->Init(*match, i++, true);
        }
    }
    co_await engine::NextFrame{};
}

namespace {

// The table's column heads, over the number columns of the rows below.
std::vector<engine::UiNode> ColumnHeads()
{
    // text points to a member of Language, so the binding knows which field to show and not just
    // one string.
    struct Head {
        const char* name;
        std::string Language::*text;
        float x, w;
    };
    // x and w repeat the number columns of the team row's template, so a change in one place needs
    // the same change in the other. W starts at 530 and is 90 wide, so D starts at 620; GD ends at
    // 1000, the width of the view.
    const Head heads[] = {{"W", &Language::Table_WonText, 530, 90},      {"D", &Language::Table_DrawnText, 620, 90},
                          {"L", &Language::Table_LostText, 710, 90},     {"Pts", &Language::Table_PointsText, 800, 100},
                          {"GD", &Language::Table_GoalDiffText, 900, 100}};
    std::vector<engine::UiNode> out;
    // The callback copies h.text because the array h refers to is gone once this function returns.
    for (const Head& h : heads)
        out.push_back(engine::UiNode(std::string("Head") + h.name).Anchors({0.f, 0.5f}, {0.f, 0.5f}).Pivot({0.f, 0.5f})
                          .Pos(h.x, 0).Size(h.w, 90).Label(h.name, 38, engine::Color::White())
                          .Then([text = h.text](engine::GameObject& go) { LocalText::Bind(go.GetComponent<engine::Text>(), text); }));
    return out;
}

} // namespace

engine::GameObject* GKScheduleSMLoader_GroupStageLoader::CreateTemplate(engine::GameObject* parent)
{
    Refs r;
    engine::GameObject* teams = nullptr;
    engine::GameObject* matches = nullptr;
    // The node starts with no height and hangs from its top edge, so the layout group makes it
    // grow downwards. Four rows of 100 with gaps of 6 take 418; from 110 they end at 528, above
    // the matches at 560.
    auto stack = [](const char* name, float top, engine::GameObject*& out) {
        return engine::UiNode(name).Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Pos(0, -top).Size(0, 0)
            .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& v) {
                v.spacing = 6.f;
                v.fitContentHeight = true;
            })
            .Out(out);
    };
    engine::GameObject* root =
        // A phone-wide column, centred on wide windows, so the numbers stay by their names.
        engine::UiNode("GroupStage").Anchors({0.5f, 0.f}, {0.5f, 1.f}).Size(1000, 0).Active(false)
            .Child(engine::UiNode("GroupHeader").TopStrip(0, 100).Image(engine::Color::White(), 8).Out(r.groupHeaderBgImg)
                       .Child(engine::UiNode("GroupName").Stretch(30, 30, 0, 0).Label("", 56, engine::Color::White()).Out(r.groupNameText))
                       .Children(ColumnHeads()))
            .Child(stack("Teams", 110, teams))
            .Child(stack("Matches", 560, matches))
            .Build(parent);
    auto* view = root->AddComponent<GKScheduleSMLoader_GroupStageLoader>();
    r.teamsHolder = teams;
    r.matchesHolder = matches;
    view->SetRefs(std::move(r));
    root->SetActive(true);
    return root;
}

} // namespace App
