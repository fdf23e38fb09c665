// One row of the cup schedule's group table: flag, name, won, drawn, lost,
// points and goal difference; green when the team goes through.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "tournaments/Team.h"

#include <utility>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class GKScheduleSMLoader_TeamInfoLoader : public engine::Component {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> img;
        engine::Ref<engine::Image> flagImg;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::Text> winText;
        engine::Ref<engine::Text> drawText;
        engine::Ref<engine::Text> loseText;
        engine::Ref<engine::Text> pointText;
        engine::Ref<engine::Text> goalDifferenceText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    TeamPtr TheirTeam;

    void Init(int index, TeamPtr team);
    void Highlight();

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    void ColourName();
    Refs _refs;
};

} // namespace App
