// Base of every dialog: a scene object created from a template under the
// GUI manager's dialog holder. It pops the window in (IEShow) and out, closes
// through its close button and then destroys its own object. Callers poll
// IsClosed() (true from the first Close() on, before the object is gone) and
// then read the derived dialog's result.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <utility>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
} // namespace engine

namespace App {

class DialogLoader : public engine::Component {
public:
    static constexpr int32_t MAX_WIDTH = 1500;

    // The window and close button every dialog may have: set once by the
    // template before the object is activated; both optional.
    struct Frame {
        engine::Ref<engine::GameObject> windowRT;
        engine::Ref<engine::Button> closeBtn;
    };
    void SetFrame(Frame parts) { _frame = std::move(parts); }
    [[nodiscard]] const Frame& GetFrame() const noexcept { return _frame; }

    [[nodiscard]] bool IsClosed() const noexcept { return _isClosed; }

    // Makes the window appear; raises ShowDialog when asked.
    [[nodiscard]] engine::Task IEShow(bool canInvokeShowDialogAction);
    // Starts closing: the pop-out, then the object destroys itself. During a
    // match, closing the last open dialog restarts the game clock. A second
    // call does nothing.
    virtual void Close();
    // Presses the close button when there is one and it is shown (the back key).
    void InvokeCloseBtn();

    static constexpr float POP_SCALE = 1.05f;
    static constexpr float POP_IN_TIME = 0.15f;
    static constexpr float POP_OUT_TIME = 0.1f;

protected:
    void Awake() override;
    Frame _frame;
    [[nodiscard]] engine::CanvasGroup* WindowGroup() const noexcept { return _cg.Get(); }

private:
    [[nodiscard]] engine::Task IEClose();
    [[nodiscard]] bool AnotherDialogIsOpen() const;

    engine::Ref<engine::CanvasGroup> _cg;
    bool _isClosed = false;
};

} // namespace App
