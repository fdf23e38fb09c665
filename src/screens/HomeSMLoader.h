// The home screen (state Home): the two ways to play, cups and leagues.
// Each button sets the league mode first and then opens the tournament list,
// so the list is built for the chosen mode. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

#include <utility>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace App {

class HomeSMLoader : public SMLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Button> playGKBtn;
        engine::Ref<engine::Text> playGKBtnText;
        engine::Ref<engine::Button> playRRBtn;
        engine::Ref<engine::Text> playRRBtnText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    Refs _refs;
};

} // namespace App
