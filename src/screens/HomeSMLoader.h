// The home screen (state Home): the two ways to play, cups and leagues.
// Each button sets the league mode first and then opens the tournament list,
// so the list is built for the chosen mode. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace App {

class HomeSMLoader : public SMLoader {
public:
    engine::Ref<engine::Button> _playGKBtn;
    engine::Ref<engine::Text> _playGKBtnText;
    engine::Ref<engine::Button> _playRRBtn;
    engine::Ref<engine::Text> _playRRBtnText;

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
};

} // namespace App
