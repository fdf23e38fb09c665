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

// Reads _refs, so the references must be set before the object is first activated; CreateTemplate
// sees to that.
void GKScheduleSMLoader::Awake()
{
    SMLoader::Awake();
    if (_refs.titleText)
        _refs.titleText->color = ToUiColor(ColorPool::Ins().Orange);
}

// Builds just the view the current stage needs, waits for it to fill itself, sets the headings and
// only then runs the enter step, so the screen does not come in half built.
engine::Task GKScheduleSMLoader::IEInit()
{
    auto* gk = Single::GKManager::Ins();
    // Without a stage holder the view is placed directly under this screen's own object.
    engine::GameObject* holder = _refs.stageHolder ? _refs.stageHolder.Get() : GetGameObject();
    // With no cup manager the group view is the default.
    const Single::GKStage stage = gk ? gk->CurStage() : Single::GKStage::Group;
    if (stage == Single::GKStage::Group) {
        engine::GameObject* view = engine::Instantiate(_refs.groupStagePrefab, holder);
        // If the view or its component is missing, only the wait is skipped; the headings are
        // still set and the screen still enters.
        if (auto* group = view ? view->GetComponent<GKScheduleSMLoader_GroupStageLoader>() : nullptr)
            co_await group->IEInit();
        LocalText::Bind(_refs.titleText, &Language::GKScheduleSM_TitleText_Group);
        // The group stage has no round name, so both the subtitle and the strip behind it are
        // hidden.
        if (_refs.subTitleText)
            _refs.subTitleText->GetGameObject()->SetActive(false);
        if (_refs.subTitleImg)
            _refs.subTitleImg->GetGameObject()->SetActive(false);
    } else {
        // Every stage other than Group shares this one view; the switch below only picks the
        // round's name.
        engine::GameObject* view = engine::Instantiate(_refs.knockoutStagePrefab, holder);
        if (auto* knockout = view ? view->GetComponent<GKScheduleSMLoader_KnockoutStageLoader>() : nullptr)
            co_await knockout->IEInit();
        LocalText::Bind(_refs.titleText, &Language::GKScheduleSM_TitleText_Knockout);
        if (_refs.subTitleText) {
            switch (stage) {
            case Single::GKStage::RoundOf16:
                LocalText::Bind(_refs.subTitleText, &Language::GKScheduleSM_SubTitleText_R16);
                _refs.subTitleText->GetGameObject()->SetActive(true);
                if (_refs.subTitleImg)
                    _refs.subTitleImg->GetGameObject()->SetActive(true);
                break;
            // The later rounds bind their text only and leave the active state of the subtitle and
            // its strip as it is.
            case Single::GKStage::QuarterFinals: LocalText::Bind(_refs.subTitleText, &Language::GKScheduleSM_SubTitleText_QuarterFinals); break;
            case Single::GKStage::SemiFinals: LocalText::Bind(_refs.subTitleText, &Language::GKScheduleSM_SubTitleText_SemiFinals); break;
            case Single::GKStage::Final: LocalText::Bind(_refs.subTitleText, &Language::GKScheduleSM_SubTitleText_Finals); break;
            // A stage with no case here keeps the template's empty subtitle.
            default: break;
            }
        }
    }
    co_await IEEnter();
}

engine::GameObject* GKScheduleSMLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* mid = nullptr;
    Refs r;
    engine::Image* subTitleImg = nullptr;
    // The root is built inactive so that the component added below does not wake before its
    // references are set.
    engine::GameObject* root =
        engine::UiNode("GKScheduleSM").Stretch().Active(false)
            .Child(engine::UiNode("Mid").Stretch(0, 0, 200, 260).Out(mid)
                       .Child(ScreenStyle::Title("Title", 0, 120, 76, 150).Out(r.titleText))
                       .Child(engine::UiNode("SubTitleImg").TopStrip(130, 90, 200).Image({0.08f, 0.2f, 0.45f, 1.f}, 20, false)
                                  .Out(subTitleImg)
                                  .Child(engine::UiNode("SubTitle").Stretch().Label("", 54, engine::Color::White()).Out(r.subTitleText)))
                       .Child(engine::UiNode("Stage").Stretch(0, 0, 240, 0).Out(r.stageHolder)))
            .Build(parent);
    auto* loader = root->AddComponent<GKScheduleSMLoader>();
    // Set directly on the loader because it is a member inherited from the base class, not part of
    // Refs.
    loader->_mid = mid;
    r.subTitleImg = subTitleImg;
    // Only the factories are stored here; neither view exists until IEInit instantiates one of
    // them.
    r.groupStagePrefab = &GKScheduleSMLoader_GroupStageLoader::CreateTemplate;
    r.knockoutStagePrefab = &GKScheduleSMLoader_KnockoutStageLoader::CreateTemplate;
    loader->SetRefs(std::move(r));
    // Activation comes last: it lets Awake run, which colours the title through the references
    // just handed over.
    root->SetActive(true);
    return root;
}

} // namespace App
