// The yes/no dialog. The caller keeps it, waits until IsClosed() and then
// reads IsConfirmed(): true only when the yes button closed it.
#pragma once

#include "screens/DialogLoader.h"

#include <string>

namespace engine {
class Text;
}

namespace App {

class ConfirmDialogLoader : public DialogLoader {
public:
    engine::Ref<engine::Text> _msgText;
    engine::Ref<engine::Button> _yesBtn;
    engine::Ref<engine::Text> _yesBtnText;

    void Init(const std::string& message);
    [[nodiscard]] bool IsConfirmed() const noexcept { return _isConfirmed; }

protected:
    void Awake() override;

private:
    bool _isConfirmed = false;
};

} // namespace App
