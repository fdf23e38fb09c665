// The team list (state Teams), shown for a tournament without saved
// progress: a cup's teams group by group under group titles, a league's in
// alphabetical order. Tapping a team asks for confirmation; yes makes it the
// user's team and opens the schedule. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

namespace engine {
class Text;
} // namespace engine

namespace App {

class TeamsSMLoader_ItemLoader;

class TeamsSMLoader : public SMLoader {
public:
    engine::Ref<engine::GameObject> _content;
    engine::Ref<engine::Text> _headerText;

    [[nodiscard]] engine::Task IEInit() override;
    [[nodiscard]] engine::Task IESelectItem(engine::Ref<TeamsSMLoader_ItemLoader> loader);

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);
    // A group title row (an image with the text as its first child).
    static engine::GameObject* CreateGroupTitle(engine::GameObject* parent);

protected:
    void Awake() override;
};

} // namespace App
