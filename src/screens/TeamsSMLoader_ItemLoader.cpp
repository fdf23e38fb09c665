// A team row and its template.
#include "screens/TeamsSMLoader_ItemLoader.h"

#include "base/AppConstants.h"
#include "common/ColorPool.h"
#include "common/LocalText.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "screens/ScreenStyle.h"
#include "screens/TeamsSMLoader.h"

namespace App {

void TeamsSMLoader_ItemLoader::Awake()
{
    if (_bgImg)
        _bgImg->color = engine::Color::White();
    if (_nameText)
        _nameText->color = ToUiColor(ColorPool::Ins().Blue_Light);
}

void TeamsSMLoader_ItemLoader::InitSGKTeam(Single::GKGroup* group, TeamPtr team, TeamsSMLoader* parentLoader)
{
    Init(group, std::move(team), parentLoader);
}

void TeamsSMLoader_ItemLoader::InitSRRTeam(TeamPtr team, TeamsSMLoader* parentLoader)
{
    Init(nullptr, std::move(team), parentLoader);
}

void TeamsSMLoader_ItemLoader::Init(Single::GKGroup* group, TeamPtr team, TeamsSMLoader* parentLoader)
{
    _myTeam = std::move(team);
    _myGKGroup = group;
    _parentLoader = parentLoader;
    if (!_myTeam)
        return;
    if (_flagImg)
        _flagImg->SetSprite(std::string(AppConstants::FLAGS_PATH) + _myTeam->Id);
    LocalText::BindTeamName(_nameText, _myTeam->Id, _myTeam->Name);
    if (_button) {
        engine::Ref<TeamsSMLoader_ItemLoader> self(this);
        _button->onClick.RemoveAllListeners();
        _button->onClick.AddListener([self] {
            if (self && self->_parentLoader)
                self->StartCoroutine(self->_parentLoader->IESelectItem(self));
        });
    }
}

engine::GameObject* TeamsSMLoader_ItemLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::Image* bg = nullptr;
    engine::Button* button = nullptr;
    engine::Image* flag = nullptr;
    engine::Text* name = nullptr;
    engine::GameObject* root =
        ScreenStyle::ListRow("STeamItem", 130).Active(false).Add<engine::Button>().Out(bg).Out(button)
            .Child(ScreenStyle::FlagFrame("Flag", 130, 86, flag).Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(30, 0))
            .Child(engine::UiNode("Name").Stretch(200, 30, 0, 0).Label("", 54, engine::Color::White(), engine::TextAlign::MiddleLeft)
                       .Out(name))
            .Build(parent);
    auto* item = root->AddComponent<TeamsSMLoader_ItemLoader>();
    item->_bgImg = bg;
    item->_button = button;
    item->_flagImg = flag;
    item->_nameText = name;
    root->SetActive(true);
    return root;
}

} // namespace App
