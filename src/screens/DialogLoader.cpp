/*
 * Runs a dialog from hidden window to destroyed object. Awake() makes the window transparent and
 * wires the close button; IEShow() limits its width, reveals it and plays the pop. Close() marks
 * the dialog closed at once, resumes a match if no other dialog is open, and leaves the object's
 * destruction to IEClose() or does it directly.
 */
#include "screens/DialogLoader.h"

#include "base/AppActions.h"
#include "base/AppControl.h"
#include "base/Debug.h"
#include "base/ScreenFlow.h"
#include "common/LegacyCoroutineHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/GUIManager.h"

namespace App {

void DialogLoader::Awake()
{
    if (engine::GameObject* window = _frame.windowRT.Get()) {
        engine::CanvasGroup* group = window->GetComponent<engine::CanvasGroup>();
        if (!group)
            group = window->AddComponent<engine::CanvasGroup>();
        _cg = group;
        // Invisible until IEShow(), so the window is not seen before its width has been corrected.
        group->alpha = 0.f;
    }
    // Close() is virtual, so a derived dialog's own version runs here too.
    if (engine::Button* close = _frame.closeBtn.Get())
        close->onClick.AddListener([this] { Close(); });
}

engine::Task DialogLoader::IEShow(bool canInvokeShowDialogAction)
{
    if (canInvokeShowDialogAction)
        AppActions::ShowDialog().Raise();

    engine::GameObject* window = _frame.windowRT.Get();
    if (window && window->GetRectTransform()) {
        engine::RectTransform& rt = *window->GetRectTransform();
        const engine::Rect rect = window->Parent() ? rt.RectIn(engine::WorldRectOf(*window->Parent())) : engine::Rect{};
        if (rect.width > static_cast<float>(MAX_WIDTH)) {
            Debug::Log("[IEShow] _windowRT.rect.width > MAX_WIDTH name=" + GetGameObject()->Name(), this);
            // Uses the size measured before the anchors change. A window 1600 wide becomes 1500
            // wide around the parent's centre, with its height kept.
            const float height = rect.height;
            rt.anchorMin = {0.5f, 0.5f};
            rt.anchorMax = {0.5f, 0.5f};
            rt.anchoredPosition = {0.f, -100.f};
            rt.sizeDelta = {static_cast<float>(MAX_WIDTH), height};
        }
    }
    if (engine::CanvasGroup* group = _cg.Get())
        group->alpha = 1.f;
    if (!window)
        co_return;
    co_await Legacy::LegacyCoroutineHelper::IEScaleObj(window, {POP_SCALE, POP_SCALE}, POP_IN_TIME, engine::Ease::InQuad);
    // The object may have been destroyed during the first animation, so the window is looked up
    // again instead of using the old pointer.
    if (_frame.windowRT)
        co_await Legacy::LegacyCoroutineHelper::IEScaleObj(_frame.windowRT.Get(), {1.f, 1.f}, POP_IN_TIME, engine::Ease::InQuad);
}

void DialogLoader::Close()
{
    if (_isClosed)
        return;
    // Set before anything else, so that a repeated call returns above and other dialogs no longer
    // count this one as open during its pop-out.
    _isClosed = true;
    // The match stays paused while any dialog opened from the pause is still
    // up (the quit question over the pause screen): the last one to close
    // restarts the clock.
    ScreenFlow* flow = ScreenFlow::Find();
    if (flow && flow->CSM() == ScreenFlow::SM::Match && !AnotherDialogIsOpen())
        if (AppControl* app = AppControl::Find())
            app->Resume();
    // An inactive dialog runs no tasks: it goes without its animation.
    if (!GetGameObject()->IsActiveInHierarchy() || !StartCoroutine(IEClose()))
        engine::Destroy(GetGameObject());
}

bool DialogLoader::AnotherDialogIsOpen() const
{
    const GUIManager* gui = GUIManager::Ins();
    if (!gui)
        return false;
    // A dialog still playing its pop-out counts as closed, so it does not hold up the match.
    for (const DialogLoader* dialog : gui->OpenDialogs())
        if (dialog != this && !dialog->IsClosed())
            return true;
    return false;
}

engine::Task DialogLoader::IEClose()
{
    if (engine::GameObject* window = _frame.windowRT.Get())
        co_await Legacy::LegacyCoroutineHelper::IEScaleObj(window, {POP_SCALE, POP_SCALE}, POP_OUT_TIME, engine::Ease::InQuad);
    // Reached with or without a window; a dialog without one is destroyed with no animation.
    engine::Destroy(GetGameObject());
}

void DialogLoader::InvokeCloseBtn()
{
    engine::Button* close = _frame.closeBtn.Get();
    // Goes through the button's event rather than Close(), so other listeners on the button run as
    // well. A hidden button blocks this way out.
    if (close && close->GetGameObject()->IsActiveInHierarchy())
        close->onClick.Invoke();
}

} // namespace App
