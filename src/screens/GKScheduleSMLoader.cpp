// Choosing and building the view of the cup schedule.
#include "screens/GKScheduleSMLoader.h"

#include "common/ColorPool.h"
#include "common/CurrentTexts.h"
#include "common/LabelShadow.h"
#include "common/LocalText.h"
#include "common/TextFormat.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/GKScheduleSMLoader_GroupStageLoader.h"
#include "screens/GKScheduleSMLoader_KnockoutStageLoader.h"
#include "screens/ScreenStyle.h"
#include "tournaments/GKManager.h"

namespace App {

void GKScheduleSMLoader::Awake()
{
    SMLoader::Awake();
    if (_titleText)
        _titleText->color = ToUiColor(ColorPool::Ins().Orange);
}

engine::Task GKScheduleSMLoader::IEInit()
{
    auto* gk = Single::GKManager::Ins();
    engine::GameObject* holder = _stageHolder ? _stageHolder.Get() : GetGameObject();
    const Single::GKStage stage = gk ? gk->CurStage() : Single::GKStage::Group;
    if (stage == Single::GKStage::Group) {
        engine::GameObject* view = engine::Instantiate(_groupStagePrefab, holder);
        if (auto* group = view ? view->GetComponent<GKScheduleSMLoader_GroupStageLoader>() : nullptr)
            co_await group->IEInit();
        LocalText::Bind(_titleText, &Language::GKScheduleSM_TitleText_Group);
        if (_subTitleText)
            _subTitleText->GetGameObject()->SetActive(false);
        if (_subTitleImg)
            _subTitleImg->GetGameObject()->SetActive(false);
    } else {
        engine::GameObject* view = engine::Instantiate(_knockoutStagePrefab, holder);
        if (auto* knockout = view ? view->GetComponent<GKScheduleSMLoader_KnockoutStageLoader>() : nullptr)
            co_await knockout->IEInit();
        LocalText::Bind(_titleText, &Language::GKScheduleSM_TitleText_Knockout);
        if (_subTitleText) {
            switch (stage) {
            case Single::GKStage::RoundOf16:
                LocalText::Bind(_subTitleText, &Language::GKScheduleSM_SubTitleText_R16);
                _subTitleText->GetGameObject()->SetActive(true);
                if (_subTitleImg)
                    _subTitleImg->GetGameObject()->SetActive(true);
                break;
            case Single::GKStage::QuarterFinals: LocalText::Bind(_subTitleText, &Language::GKScheduleSM_SubTitleText_QuarterFinals); break;
            case Single::GKStage::SemiFinals: LocalText::Bind(_subTitleText, &Language::GKScheduleSM_SubTitleText_SemiFinals); break;
            case Single::GKStage::Final: LocalText::Bind(_subTitleText, &Language::GKScheduleSM_SubTitleText_Finals); break;
            default: break;
            }
        }
    }
    co_await IEEnter();
}

engine::GameObject* GKScheduleSMLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* mid = nullptr;
    engine::GameObject* holder = nullptr;
    engine::Text* title = nullptr;
    engine::Text* subTitle = nullptr;
    engine::Image* subTitleImg = nullptr;
    engine::GameObject* root =
        engine::UiNode("GKScheduleSM").Stretch().Active(false)
            .Child(engine::UiNode("Mid").Stretch(0, 0, 200, 260).Out(mid)
                       .Child(ScreenStyle::Title("Title", 0, 120, 76, 150).Out(title))
                       .Child(engine::UiNode("SubTitleImg").TopStrip(130, 90, 200).Image({0.08f, 0.2f, 0.45f, 1.f}, 20, false)
                                  .Out(subTitleImg)
                                  .Child(engine::UiNode("SubTitle").Stretch().Label("", 54, engine::Color::White()).Out(subTitle)))
                       .Child(engine::UiNode("Stage").Stretch(0, 0, 240, 0).Out(holder)))
            .Build(parent);
    auto* loader = root->AddComponent<GKScheduleSMLoader>();
    loader->_mid = mid;
    loader->_stageHolder = holder;
    loader->_titleText = title;
    loader->_subTitleText = subTitle;
    loader->_subTitleImg = subTitleImg;
    loader->_groupStagePrefab = &GKScheduleSMLoader_GroupStageLoader::CreateTemplate;
    loader->_knockoutStagePrefab = &GKScheduleSMLoader_KnockoutStageLoader::CreateTemplate;
    root->SetActive(true);
    return root;
}

} // namespace App
