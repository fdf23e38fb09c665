// Asked when the user leaves a running tournament: delete and quit (after a
// second question the tournament and its saved data are dropped), save and
// quit (it stays saved), or stay.
#pragma once

#include "screens/DialogLoader.h"

#include <cstdint>
#include <string>

namespace engine {
class Text;
}

namespace App {

class ConfirmExitLeagueDialogLoader : public DialogLoader {
public:
    enum class InitMode : int32_t { Default = 0, SaveQuit = 1 };

    engine::Ref<engine::Text> _closeBtnText;
    engine::Ref<engine::Text> _msgText;
    engine::Ref<engine::Button> _saveQuitBtn;
    engine::Ref<engine::Text> _saveQuitBtnText;
    engine::Ref<engine::Button> _quitBtn;
    engine::Ref<engine::Text> _quitBtnText;

    // SaveQuit offers both buttons, Default only the quit button.
    void Init(InitMode mode, const std::string& message);

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Task IEConfirmDelete();
    bool _confirmingDelete = false;
};

} // namespace App
