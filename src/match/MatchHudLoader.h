// The match's heads-up display: the score bar (both teams' flags, names and
// goals with a row of kick icons each) and the pause button, drawn over the
// stadium. Dress() gives the plain objects MatchStateLoader::Build makes their
// look; the component then mirrors the match's score-bar state every frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/MatchStateLoader.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class MatchHudLoader : public engine::Component {
public:
    static constexpr float BAR_HEIGHT = 230.f;

    // Dresses the top bar, kick slots, bottom bar and pause button `match`'s
    // Build made (`parts`, not yet handed over), and sets its kick-icon and
    // yelling-text templates to drawn ones.
    static void Dress(MatchStateLoader& match, MatchStateLoader::Refs& parts);

protected:
    void LateUpdate() override;

private:
    struct Side {
        engine::Image* flag = nullptr;
        engine::Text* name = nullptr;
        engine::Text* goals = nullptr;
        std::string shownFlag;
    };
    void Show(Side& side, const std::string& flag, const std::string& name, const std::string& goals);

    engine::Ref<MatchStateLoader> _match;
    Side _home, _away;
};

} // namespace App
