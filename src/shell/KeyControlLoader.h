// Where the keys and the gamepad go each frame. In a match with no dialog up
// they play the match (MatchKeyInput: aim, shoot, dive); everywhere else they
// drive the UI focus: the arrows, the cross or the stick move it, and Enter,
// Space or A press the focused button (not while text is being typed, whose
// field keeps Enter and the left and right arrows). Back (Esc, B) is the
// AppManager's, except in a match, where (with Start) it presses the pause
// button, since the keys do not reach the match's buttons. Lives on the
// screen flow's object in the stadium scene.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace App {

namespace Stadium {
class MatchKeyInput;
}

class KeyControlLoader : public engine::Component {
protected:
    void Update() override;

private:
    engine::Ref<Stadium::MatchKeyInput> _lastMatch; // to end a held shot when a dialog comes up
};

} // namespace App
