// The team list (state Teams), shown for a tournament without saved
// progress: a cup's teams group by group under group titles, a league's in
// alphabetical order. Tapping a team asks for confirmation; yes makes it the
// user's team and opens the schedule. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

#include <utility>

namespace engine {
class Text;
} // namespace engine

namespace App {

class TeamsSMLoader_ItemLoader;

class TeamsSMLoader : public SMLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::GameObject> content;
        engine::Ref<engine::Text> headerText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    [[nodiscard]] engine::Task IEInit() override;
    [[nodiscard]] engine::Task IESelectItem(engine::Ref<TeamsSMLoader_ItemLoader> loader);

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);
    // A group title row (an image with the text as its first child).
    static engine::GameObject* CreateGroupTitle(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    Refs _refs;
};

} // namespace App
