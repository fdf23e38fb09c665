// One row of the cup schedule's group table: flag, name, won, drawn, lost,
// points and goal difference; green when the team goes through.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tournaments/Team.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class GKScheduleSMLoader_TeamInfoLoader : public engine::Component {
public:
    engine::Ref<engine::Image> _img;
    engine::Ref<engine::Image> _flagImg;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _winText;
    engine::Ref<engine::Text> _drawText;
    engine::Ref<engine::Text> _loseText;
    engine::Ref<engine::Text> _pointText;
    engine::Ref<engine::Text> _goalDifferenceText;

    TeamPtr TheirTeam;

    void Init(int index, TeamPtr team);
    void Highlight();

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void ColourName();
};

} // namespace App
