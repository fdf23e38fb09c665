// Asked when the user leaves a running tournament: delete and quit (after a
// second question the tournament and its saved data are dropped), save and
// quit (it stays saved), or stay.
#pragma once

#include "screens/DialogLoader.h"

#include <cstdint>
#include <string>
#include <utility>

namespace engine {
class Text;
}

namespace App {

class ConfirmExitLeagueDialogLoader : public DialogLoader {
public:
    enum class InitMode : int32_t { Default = 0, SaveQuit = 1 };

    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> closeBtnText;
        engine::Ref<engine::Text> msgText;
        engine::Ref<engine::Button> saveQuitBtn;
        engine::Ref<engine::Text> saveQuitBtnText;
        engine::Ref<engine::Button> quitBtn;
        engine::Ref<engine::Text> quitBtnText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // SaveQuit offers both buttons, Default only the quit button.
    void Init(InitMode mode, const std::string& message);

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Task IEConfirmDelete();
    bool _confirmingDelete = false;
    Refs _refs;
};

} // namespace App
