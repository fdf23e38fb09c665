// Installs the match's touch-input host for the game: the showing screen is
// the screen flow's state, shots and catches go to the match, and round
// paging goes to the league schedule screen when it is the one showing.
// Lives on the screen-flow manager's object in the "Stadium" scene; the host
// is current from its creation until it goes.
#pragma once

#include "engine/scene/Component.h"
#include "match/MatchTouchInputHost.h"

namespace App {

class RRScheduleSMLoader;

class FlowTouchInputHost : public engine::Component {
public:
    [[nodiscard]] Stadium::MatchTouchInputHost& Host() noexcept { return _host; }
    // The league schedule being shown, or null.
    [[nodiscard]] static RRScheduleSMLoader* ShownRRSchedule();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Stadium::MatchTouchInputHost _host;
};

} // namespace App
