// Building the tournament list.
#include "screens/LeaguesSMLoader.h"

#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNode.h"
#include "screens/LeaguesSMLoader_ItemLoader.h"
#include "screens/ScreenStyle.h"
#include "tournaments/GKManager.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"

namespace App {

void LeaguesSMLoader::Awake()
{
    SMLoader::Awake();
    if (_refs.holderImg)
        _refs.holderImg->color = ToUiColor(ColorPool::Ins().Blue_Dark);
    // The panel stays hidden until IEInitList has finished waiting for the tournament manager.
    if (_refs.content)
        _refs.content->SetActive(false);
}

// Returns null when there is no holder, which ends the loop in IEInitList.
engine::GameObject* LeaguesSMLoader::CreateItem()
{
    // Copies start shown, as the template is shown while the list is built.
    return _refs.holder ? LeaguesSMLoader_ItemLoader::CreateTemplate(_refs.holder.Get()) : nullptr;
}

template <class Manager, class Assign>
engine::Task LeaguesSMLoader::IEInitList(void (Single::ModeManager::*create)(), Assign assign)
{
    // The member pointer selects the creating function, so the cups and the leagues share this one
    // routine.
    if (auto* mode = Single::ModeManager::Ins())
        (mode->*create)();
    co_await engine::WaitForEndOfFrame{};
    // The manager of the last visit goes with this frame's deletions.
    for (int frames = 0; frames < 10 && (!Manager::Ins() || Manager::Ins()->IsDestroying()); ++frames)
        co_await engine::NextFrame{};
    if (_refs.content)
        _refs.content->SetActive(true);
    auto* manager = Manager::Ins();
    if (!manager)
        co_return;
    // Held by value in the coroutine, because the loop suspends at each item and the range has to
    // outlive those pauses.
    const auto leagues = manager->Leagues();
    for (const auto& league : leagues) {
        engine::GameObject* item = CreateItem();
        if (!item)
            break;
        auto* loader = item->GetComponent<LeaguesSMLoader_ItemLoader>();
        item->SetName(league->Name);
        // Keys and pads start on the first tournament.
        if (auto* button = item->GetComponent<engine::Button>(); button && &league == &leagues.front())
            button->defaultFocus = true;
        // The league has to be in place before IEInit, which chooses the item's texts, flags and
        // tap action from it. IEInit ends by waiting a frame, so the list grows by one tournament
        // per frame.
        assign(*loader, league);
        co_await loader->IEInit();
    }
}

engine::Task LeaguesSMLoader::IEInit()
{
    auto* mode = Single::ModeManager::Ins();
    // Anything other than RR, including a missing mode manager, takes the GK path.
    if (mode && mode->CurLeagueMode == Single::ModeManager::LeagueMode::RR) {
        co_await IEInitList<Single::RRManager>(&Single::ModeManager::CreateRRManager,
                                               [](LeaguesSMLoader_ItemLoader& item, const auto& league) { item.MyRRLeague = league; });
    } else {
        co_await IEInitList<Single::GKManager>(&Single::ModeManager::CreateGKManager,
                                               [](LeaguesSMLoader_ItemLoader& item, const auto& league) { item.MyGKLeague = league; });
    }
    // The entering step comes after the items have been filled, so the list is complete by then.
    co_await IEEnter();
}

engine::GameObject* LeaguesSMLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* mid = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* viewport = nullptr;
    engine::Ref<engine::GameObject> holder;
    engine::Image* holderImg = nullptr;
    engine::GameObject* root =
        engine::UiNode("LeaguesSM").Stretch().Active(false)
            .Child(engine::UiNode("Mid").Stretch(0, 0, 260, 200).Out(mid)
                       .Child(engine::UiNode("Content").Stretch().Image({0.08f, 0.2f, 0.45f, 1.f}, 24).Out(content).Out(holderImg)
                                  .Child(ScreenStyle::ScrollList("List", 30, 30, holder).Out(viewport))))
            .Build(parent);
    // Scrolling joins two objects from the finished tree, the viewport and the holder of the
    // items, so it is attached after Build.
    ScreenStyle::AttachScroll(viewport, holder.Get());
    auto* loader = root->AddComponent<LeaguesSMLoader>();
    loader->_mid = mid;
    Refs r;
    r.content = content;
    r.holder = holder;
    r.holderImg = holderImg;
    loader->SetRefs(std::move(r));
    // Awake colours the panel and hides the content through _refs, so activation follows SetRefs.
    root->SetActive(true);
    return root;
}

} // namespace App
