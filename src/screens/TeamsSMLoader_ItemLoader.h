// One team row of the team list: flag and name; a press starts the
// confirmation of the parent screen.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tournaments/Team.h"

#include <utility>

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
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> bgImg;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> flagImg;
        engine::Ref<engine::Text> nameText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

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
    Refs _refs;
};

} // namespace App
