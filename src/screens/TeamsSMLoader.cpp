// Building the team list and confirming the choice.
#include "screens/TeamsSMLoader.h"

#include "base/ScreenFlow.h"
#include "common/ColorPool.h"
#include "common/CurrentTexts.h"
#include "common/LocalText.h"
#include "common/TextFormat.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/GUIManager.h"
#include "screens/ScreenStyle.h"
#include "screens/TeamsSMLoader_ItemLoader.h"
#include "tournaments/GKManager.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"

#include <algorithm>

namespace App {
namespace {

// Keys and pads start on the list's first team.
void MarkFirst(engine::GameObject* row, bool& first)
{
    // The flag is cleared after the first row even if that row has no button. The caller keeps one
    // flag for the whole list, so in a cup only the first team of the first group is marked, not
    // one per group.
    if (auto* button = first ? row->GetComponent<engine::Button>() : nullptr)
        button->defaultFocus = true;
    first = false;
}

// Without a ModeManager the answer is false, and the callers take the cup's path.
bool IsRRMode()
{
    auto* mode = Single::ModeManager::Ins();
    return mode && mode->CurLeagueMode == Single::ModeManager::LeagueMode::RR;
}

} // namespace

void TeamsSMLoader::Awake()
{
    SMLoader::Awake();
    if (_refs.headerText) {
        _refs.headerText->color = ToUiColor(ColorPool::Ins().Orange);
        LocalText::Bind(_refs.headerText, &Language::TeamSM_TitleText);
    }
}

engine::Task TeamsSMLoader::IEInit()
{
    if (!_refs.content)
        co_return;
    // Removes what the list already holds, so building it again doesn't leave the old rows among
    // the new ones.
    for (engine::GameObject* child : _refs.content->Children())
        engine::Destroy(child);

    bool first = true;
    if (!IsRRMode()) {
        auto* gk = Single::GKManager::Ins();
        if (gk && gk->CurLeague()) {
            // Taken by reference because each row keeps the group's address for the later choice;
            // the address of a loop copy would be dead by then.
            for (Single::GKGroup& group : gk->CurLeague()->Groups) {
                engine::GameObject* title = CreateGroupTitle(_refs.content.Get());
                title->SetName(group.Name);
                if (auto* img = title->GetComponent<engine::Image>())
                    img->color = ToUiColor(ColorPool::Ins().Red);
                // CreateGroupTitle puts the label in as the first child, and that is where it is
                // looked up.
                if (title->ChildCount() > 0)
                    if (auto* text = title->Child(0)->GetComponent<engine::Text>())
                        text->SetText(group.Name);
                for (const TeamPtr& team : group.Teams) {
                    engine::GameObject* row = TeamsSMLoader_ItemLoader::CreateTemplate(_refs.content.Get());
                    row->SetName(team->Name);
                    MarkFirst(row, first);
                    row->GetComponent<TeamsSMLoader_ItemLoader>()->InitSGKTeam(&group, team, this);
                }
            }
        }
    } else if (auto* rr = Single::RRManager::Ins(); rr && rr->CurLeague()) {
        // A copy of the list, so sorting for display leaves the league's own order alone. The
        // entries still point to the league's teams.
        TeamList teams = rr->CurLeague()->Teams;
        // In the order of the names the player reads.
        const Language& texts = CurrentTexts();
        // Teams whose names compare equal keep their league order. The sort is done once per
        // build: a language change while the list is open doesn't move the rows.
        std::stable_sort(teams.begin(), teams.end(), [&texts](const TeamPtr& a, const TeamPtr& b) {
            return texts.TeamName(a->Id, a->Name) < texts.TeamName(b->Id, b->Name);
        });
        for (const TeamPtr& team : teams) {
            engine::GameObject* row = TeamsSMLoader_ItemLoader::CreateTemplate(_refs.content.Get());
            row->SetName(team->Name);
            MarkFirst(row, first);
            row->GetComponent<TeamsSMLoader_ItemLoader>()->InitSRRTeam(team, this);
        }
    }
    // The rows are built first, so the panel slides in already filled.
    co_await IEEnter();
}

// The Ref is taken by value because the coroutine goes on over many frames; a reference parameter
// could outlive the caller's variable.
engine::Task TeamsSMLoader::IESelectItem(engine::Ref<TeamsSMLoader_ItemLoader> loader)
{
    GUIManager* gui = GUIManager::Ins();
    if (!gui || !loader || !loader->MyTeam())
        co_return;
    // Team and group are read before the wait, so the steps after the answer no longer ask the row
    // for them.
    TeamPtr team = loader->MyTeam();
    Single::GKGroup* group = loader->MyGKGroup();
    engine::Ref<ConfirmDialogLoader> dialog =
        gui->LoadConfirmDialog(FormatText(CurrentTexts().MsgDialog_SelectTeam, CurrentTexts().TeamName(team->Id, team->Name)));
    // Looks once per frame until the dialog is closed or gone. A destroyed dialog turns the Ref
    // false, which is treated below like a no: nothing is chosen and the list stays.
    while (dialog && !dialog->IsClosed())
        co_await engine::NextFrame{};
    if (!dialog || !dialog->IsConfirmed())
        co_return;

    ScreenFlow* sm = ScreenFlow::Find();
    // In both modes the team is set before the state changes, so the schedule that opens next can
    // already find the user's team.
    if (IsRRMode()) {
        if (auto* rr = Single::RRManager::Ins())
            rr->SetTeam(*team);
        if (sm)
            sm->ChangeSM(ScreenFlow::SM::RRSchedule);
    } else {
        // Only cup rows carry a group, and the cup needs it along with the team.
        if (auto* gk = Single::GKManager::Ins(); gk && group)
            gk->SetTeam(*group, *team);
        if (sm)
            sm->ChangeSM(ScreenFlow::SM::GKSchedule);
    }
}

engine::GameObject* TeamsSMLoader::CreateGroupTitle(engine::GameObject* parent)
{
    return ScreenStyle::ListRow("GroupTitle", 100)
        .Child(engine::UiNode("Text").Stretch(30, 30, 0, 0).Label("", 56, engine::Color::White(), engine::TextAlign::MiddleLeft))
        .Build(parent);
}

engine::GameObject* TeamsSMLoader::CreateTemplate(engine::GameObject* parent)
{
    // The tree is built inactive so that Awake can't run before the component has its references.
    // Inside Mid the title is 140 high from the top and the list begins at 160, which leaves a gap
    // of 20.
    Refs r;
    engine::GameObject* mid = nullptr;
    engine::GameObject* viewport = nullptr;
    engine::Ref<engine::GameObject> content;
    engine::GameObject* root =
        engine::UiNode("TeamsSM").Stretch().Active(false)
            .Child(engine::UiNode("Mid").Stretch(0, 0, 220, 200).Out(mid)
                       .Child(ScreenStyle::Title("Header", 0).Out(r.headerText))
                       .Child(ScreenStyle::ScrollList("List", 160, 0, content).Out(viewport)))
            .Build(parent);
    ScreenStyle::AttachScroll(viewport, content.Get());
    auto* loader = root->AddComponent<TeamsSMLoader>();
    // Must be set before SetActive: the base Awake reads the panel's resting position and moves it
    // out, and without `_mid` the screen would appear with no slide.
    loader->_mid = mid;
    r.content = content;
    loader->SetRefs(std::move(r));
    // Wakes the screen, so it comes after everything Awake reads.
    root->SetActive(true);
    return root;
}

} // namespace App
