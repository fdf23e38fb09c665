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
    // The template builds the name in white on a white row. Here the name gets its blue, without
    // which it could not be read.
    if (_refs.bgImg)
        _refs.bgImg->color = engine::Color::White();
    if (_refs.nameText)
        _refs.nameText->color = ToUiColor(ColorPool::Ins().Blue_Light);
}

void TeamsSMLoader_ItemLoader::InitSGKTeam(Single::GKGroup* group, TeamPtr team, TeamsSMLoader* parentLoader)
{
    Init(group, std::move(team), parentLoader);
}

// A league has no groups, so the group stays null; IESelectItem passes a group on only in cup
// mode.
void TeamsSMLoader_ItemLoader::InitSRRTeam(TeamPtr team, TeamsSMLoader* parentLoader)
{
    Init(nullptr, std::move(team), parentLoader);
}

void TeamsSMLoader_ItemLoader::Init(Single::GKGroup* group, TeamPtr team, TeamsSMLoader* parentLoader)
{
    _myTeam = std::move(team);
    _myGKGroup = group;
    _parentLoader = parentLoader;
    // Without a team the row keeps its template look and gets no listener, so pressing it does
    // nothing.
    if (!_myTeam)
        return;
    // The picture is found by the team's id, so a translated name doesn't affect it.
    if (_refs.flagImg)
        _refs.flagImg->SetSprite(std::string(AppConstants::FLAGS_PATH) + _myTeam->Id);
    LocalText::BindTeamName(_refs.nameText, _myTeam->Id, _myTeam->Name);
    if (_refs.button) {
        // The listener holds a Ref and not a bare `this`, so a press that arrives after the row or
        // its screen is gone is ignored.
        engine::Ref<TeamsSMLoader_ItemLoader> self(this);
        // Clears first, so filling the same row again doesn't make one press ask twice.
        _refs.button->onClick.RemoveAllListeners();
        _refs.button->onClick.AddListener([self] {
            if (self && self->_parentLoader)
                self->StartCoroutine(self->_parentLoader->IESelectItem(self));
        });
    }
}

engine::GameObject* TeamsSMLoader_ItemLoader::CreateTemplate(engine::GameObject* parent)
{
    Refs r;
    engine::Button* button = nullptr;
    engine::Ref<engine::Image> flag;
    // Inactive until the references are in place, since Awake colours the row through them. The
    // flag starts at 30 and is 130 wide, so it ends at 160; the name begins at 200 and leaves 40
    // between them.
    engine::GameObject* root =
        ScreenStyle::ListRow("STeamItem", 130).Active(false).Add<engine::Button>().Out(r.bgImg).Out(button)
            .Child(ScreenStyle::FlagFrame("Flag", 130, 86, flag).Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(30, 0))
            .Child(engine::UiNode("Name").Stretch(200, 30, 0, 0).Label("", 54, engine::Color::White(), engine::TextAlign::MiddleLeft)
                       .Out(r.nameText))
            .Build(parent);
    auto* item = root->AddComponent<TeamsSMLoader_ItemLoader>();
    r.button = button;
    r.flagImg = flag;
    item->SetRefs(std::move(r));
    root->SetActive(true);
    return root;
}

} // namespace App
