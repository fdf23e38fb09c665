// The user's swipes: in the match, while the user keeps goal, the swipe's
// direction names the left, middle or right catch area of the goal; on the
// league schedule a long left or right swipe pages the rounds. Fed by the
// touch surface's swipe recogniser, which it hooks while enabled.
#pragma once

#include "engine/input/SwipeRecognizer.h"
#include "engine/scene/Component.h"

namespace App::Stadium {

class ETSwipeLoader : public engine::Component {
public:
    // Swipes of at most this many pixels do not page the schedule.
    static constexpr float PAGE_SWIPE_LENGTH = 50.0f;

    // The recogniser whose callbacks this component takes while enabled.
    void SetRecognizer(engine::SwipeRecognizer* recognizer);

    void On_SwipeStart(const engine::Swipe& gesture);
    void On_Swipe(const engine::Swipe& gesture);
    void On_SwipeEnd(const engine::Swipe& gesture);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hook();
    void Unhook();
    engine::SwipeRecognizer* _recognizer = nullptr;
    bool _hooked = false;
};

} // namespace App::Stadium
