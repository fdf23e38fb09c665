// One item of the tournament list: name, host flags (cups), win counter and
// the progress of a saved tournament. An open item starts or resumes its
// tournament; a locked one shows a padlock where the win counter would be and
// says which tournament must be won first.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class Text;
} // namespace engine

namespace App {
namespace Single {
class GKLeague;
class RRLeague;
} // namespace Single

class LeaguesSMLoader_ItemLoader : public engine::Component {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> bgImg;
        engine::Ref<engine::Button> btn;
        engine::Ref<engine::LayoutElement> le;
        engine::Ref<engine::GameObject> hostObj;
        engine::Ref<engine::Image> host1Img;
        engine::Ref<engine::Image> host2Img;
        engine::Ref<engine::Text> nameText;
        engine::Ref<engine::GameObject> cup;
        engine::Ref<engine::Text> cupCountTxt;
        engine::Ref<engine::Text> percentText;
        engine::Ref<engine::GameObject> lockObj;  // padlock, shown on locked items only
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    std::shared_ptr<Single::GKLeague> MyGKLeague;
    std::shared_ptr<Single::RRLeague> MyRRLeague;

    [[nodiscard]] engine::Task IEInit();
    // "" for 0, else the percentage in the shortest form ("50%", "37.5%").
    [[nodiscard]] static std::string GetProgressPercent(float param);

    // The item template, built (hidden) under `parent`.
    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    Refs _refs;
};

} // namespace App
