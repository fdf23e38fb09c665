// The yes/no dialog. The caller keeps it, waits until IsClosed() and then
// reads IsConfirmed(): true only when the yes button closed it.
#pragma once

#include "screens/DialogLoader.h"

#include <string>
#include <utility>

namespace engine {
class Text;
}

namespace App {

class ConfirmDialogLoader : public DialogLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> msgText;
        engine::Ref<engine::Button> yesBtn;
        engine::Ref<engine::Text> yesBtnText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    void Init(const std::string& message);
    [[nodiscard]] bool IsConfirmed() const noexcept { return _isConfirmed; }

protected:
    void Awake() override;

private:
    bool _isConfirmed = false;
    Refs _refs;
};

} // namespace App
