// The knock-out round's matches and the cup of the final.
#include "screens/GKScheduleSMLoader_KnockoutStageLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "match/MatchInfoLoader.h"
#include "screens/IconArt.h"
#include "screens/UiStyle.h"
#include "tournaments/GKManager.h"

namespace App {

// Shows the matches of the current knock-out round in a vertical stack, with a cup near the bottom
// edge when the round has a single match. CreateTemplate assembles the object inactive, passes the
// stack and the cup to the component and then activates it, at which point Awake hides the cup.
// IEInit comes after that: it empties the stack, adds a row for each match and shows the cup if it
// applies.
void GKScheduleSMLoader_KnockoutStageLoader::Awake()
{
    if (_refs.cupPrefab)
        _refs.cupPrefab->SetActive(false);
}

engine::Task GKScheduleSMLoader_KnockoutStageLoader::IEInit()
{
    if (_refs.holder) {
        for (engine::GameObject* child : _refs.holder->Children())
            engine::Destroy(child);
        // The old rows are already being removed here, so a missing manager or match list leaves
        // the stack empty.
        auto* gk = Single::GKManager::Ins();
        if (gk && gk->CurMatches()) {
            const MatchList& matches = *gk->CurMatches();
            // Two semi-finals give a size of 2 and leave the cup as it is.
            if (matches.size() == 1 && _refs.cupPrefab)
                _refs.cupPrefab->SetActive(true);
            int i = 0;
            for (const MatchPtr& match : matches)
                if (match)
                    MatchInfoLoader::CreateRow(_refs.holder.Get())->Init(*match, i++, true);
        }
    }
    co_await engine::NextFrame{};
}

engine::GameObject* GKScheduleSMLoader_KnockoutStageLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* cup = nullptr;
    engine::GameObject* holder = nullptr;
    // The rows grow down from the top while the cup stands on the bottom edge, filling the heights
    // from 80 to 520.
    engine::GameObject* root =
        // A phone-wide column, centred on wide windows.
        engine::UiNode("KnockoutStage").Anchors({0.5f, 0.f}, {0.5f, 1.f}).Size(1000, 0).Active(false)
            .Child(engine::UiNode("Holder").Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, 0)
                       .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& v) {
                           v.spacing = 10.f;
                           v.fitContentHeight = true;
                       })
                       .Out(holder))
            // The trophy of the final: the drawn cup, or a plain gold plate where no picture can be drawn.
            .Child(engine::UiNode("Cup").Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pivot({0.5f, 0.f}).Pos(0, 80).Size(440, 440)
                       .Image({1.f, 0.78f, 0.2f, 1.f}, 60, false).Out(cup)
                       .Then([](engine::GameObject& go) { UiStyle::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::CUP); }))
            .Build(parent);
    auto* view = root->AddComponent<GKScheduleSMLoader_KnockoutStageLoader>();
    Refs r;
    r.cupPrefab = cup;
    r.holder = holder;
    view->SetRefs(std::move(r));
    // Waking comes after SetRefs; the other way round, Awake would find no cup to hide and it
    // would stay in view.
    root->SetActive(true);
    return root;
}

} // namespace App
