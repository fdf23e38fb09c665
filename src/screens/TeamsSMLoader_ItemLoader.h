// One team row of the team list: flag and name; a press starts the
// confirmation of the parent screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tournaments/Team.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace App {
namespace Single {
class GKGroup;
}

class TeamsSMLoader;

class TeamsSMLoader_ItemLoader : public engine::Component {
public:
    engine::Ref<engine::Image> _bgImg;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _flagImg;
    engine::Ref<engine::Text> _nameText;

    [[nodiscard]] const TeamPtr& MyTeam() const noexcept { return _myTeam; }
    [[nodiscard]] Single::GKGroup* MyGKGroup() const noexcept { return _myGKGroup; }

    void InitSGKTeam(Single::GKGroup* group, TeamPtr team, TeamsSMLoader* parentLoader);
    void InitSRRTeam(TeamPtr team, TeamsSMLoader* parentLoader);

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void Init(Single::GKGroup* group, TeamPtr team, TeamsSMLoader* parentLoader);

    TeamPtr _myTeam;
    Single::GKGroup* _myGKGroup = nullptr; // owned by the cup
    engine::Ref<TeamsSMLoader> _parentLoader;
};

} // namespace App
