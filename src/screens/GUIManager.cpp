/*
 * Runs the overlay above the screens: it opens dialogs under one holder, slides the top bar, fades
 * the transition cover, blocks input and animates the coin and cup counters. Awake needs its
 * references set, since it reads the bar's resting position from them, puts everything in its
 * starting state and wires the buttons and events; OnDestroy takes the event handlers off again.
 * The Load...Dialog operations tell the request listener, let LoadDialog instantiate the template
 * and usually initialise the result. Moves and fades are coroutines that hold the input lock while
 * they run.
 */
#include "screens/GUIManager.h"

#include "base/AppActions.h"
#include "base/Debug.h"
#include "common/LocalText.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/DebugDialogLoader.h"
#include "screens/DialogTexts.h"
#include "screens/EndLeagueDialogLoader.h"
#include "screens/EndmatchDialogLoader.h"
#include "screens/LoadingDialogLoader.h"
#include "screens/MessageDialogLoader.h"
#include "screens/SettingsDialogLoader.h"
#include "screens/UiStyle.h"
#include "tournaments/ModeManager.h"

#include <atomic>
#include <charconv>
#include <cmath>

namespace App {
namespace {
void SetShown(engine::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Switches the whole object that carries the component, not the component alone, and does nothing
// for an empty reference.
template <class C>
void SetShown(const engine::Ref<C>& component, bool shown)
{
    if (C* c = component.Get())
        c->GetGameObject()->SetActive(shown);
}

// Falls back to 0 without a ModeManager, so the counter still shows a number.
int32_t CupCount()
{
    const Single::ModeManager* modes = Single::ModeManager::Ins();
    return modes ? modes->GetCup() : 0;
}
} // namespace

void GUIManager::Awake()
{
    if (engine::Text* title1 = _refs.title1Text.Get())
        title1->color = UiStyle::Accent();
    if (engine::Text* title2 = _refs.title2Text.Get()) {
        title2->color = engine::Color::White();
        title2->SetText("");
    }

    // The place the template gave the bar is its resting place, so it has to be read before any
    // move starts. The hidden place has the same x with y at TOP_HIDDEN_Y.
    if (engine::GameObject* top = Top.Get(); top && top->GetRectTransform()) {
        _endTopPos = top->GetRectTransform()->anchoredPosition;
        _startTopPos = {_endTopPos.x, TOP_HIDDEN_Y};
    }

    SetShown(BotMenu.Get(), false);
    SetShown(NextBtn, false);

    // Both back buttons raise the same action, so what going back means is left to its listeners.
    if (engine::Button* back = BackBtn.Get())
        back->onClick.AddListener([] { AppActions::Back().Raise(); });
    if (engine::Button* back = BotBackBtn.Get())
        back->onClick.AddListener([] { AppActions::Back().Raise(); });
    ShowBottomBack(false);
    if (engine::Button* settings = _refs.settingsBtn.Get())
        settings->onClick.AddListener([this] { LoadSettingsDialog(false); });
    if (engine::Button* debug = _refs.debugBtn.Get()) {
        debug->onClick.AddListener([this] { ToggleDebugDialog(); });
        SetShown(_refs.debugBtn, false);
    }

    // The plain shape's colour, where the coin picture cannot be drawn.
    if (engine::Image* coinImg = _refs.coinImg.Get(); coinImg && !coinImg->Sprite())
        coinImg->color = UiStyle::Accent();
    SetShown(_refs.coinImg, false);
    SetShown(_refs.coinText, false);
    // The counters need a whole number from the start, because ChangeIntegerEffect reads its
    // starting value back from the text and gives up on an empty one.
    if (engine::Text* coin = _refs.coinText.Get())
        coin->SetText(std::to_string(Single::ModeManager::Coin()));
    if (engine::Text* cup = _refs.cupText.Get())
        cup->SetText(std::to_string(CupCount()));

    SetShown(_refs.dialogsHolder.Get(), true);
    Unlock();

    // A manager without its top bar (the simulation's) has no counters to
    // update; listening would only report each update as a missing text.
    if (!Top.Get())
        return;
    AppActions::UpdateCoin().Add(this, &GUIManager::On_UpdateCoin);
    AppActions::UpdateCup().Add(this, &GUIManager::On_UpdateCup);
    _subscribed = true;
}

// The actions hold this object's address, so the handlers must come off before it goes. A manager
// that returned early from Awake never added them and has nothing to remove.
void GUIManager::OnDestroy()
{
    if (!_subscribed)
        return;
    AppActions::UpdateCoin().Remove(this, &GUIManager::On_UpdateCoin);
    AppActions::UpdateCup().Remove(this, &GUIManager::On_UpdateCup);
    _subscribed = false;
}

namespace {
// One listener for all managers. The pointer is not owned, so the listener has to be taken out
// before it is destroyed.
std::atomic<DialogRequestListener*> requestListener{nullptr};
} // namespace

DialogRequestListener* GUIManager::SetRequestListener(DialogRequestListener* listener) noexcept
{
    // Storing the new listener and fetching the old one is a single step, so a caller can put the
    // old one back later.
    return requestListener.exchange(listener);
}

// Reports the request and not its success: it is called before LoadDialog, which may still find no
// holder or template. The pointer is loaded once, so the test and the call use the same listener
// even if another is set in between.
void GUIManager::Tell(const char* dialog, const std::string& message, int32_t coin, int32_t pos)
{
    if (DialogRequestListener* listener = requestListener.load())
        listener->OnDialogRequested({dialog, message, coin, pos});
}

// Returns null when nothing was opened, which is why callers test the result before Init. T must
// sit on the template's root object, as GetComponent is asked there.
template <class T>
T* GUIManager::LoadDialog(const engine::PrefabFactory& prefab, const char* what)
{
    engine::GameObject* holder = _refs.dialogsHolder.Get();
    if (!holder || !prefab) {
        Debug::LogWarning(std::string("[LoadDialog] no holder or template for ") + what, this);
        return nullptr;
    }
    engine::GameObject* dialog = engine::Instantiate(prefab, holder);
    if (!dialog)
        return nullptr;
    // Last among the children is where IsAnyDialogActive looks for the top dialog.
    dialog->SetSiblingIndex(holder->ChildCount());
    T* loader = dialog->GetComponent<T>();
    // The object is removed again, or it would stay under the holder with no loader to close it;
    // the caller gets null.
    if (!loader) {
        Debug::LogError(std::string("[LoadDialog] the template has no dialog: ") + what, this);
        engine::Destroy(dialog);
    }
    return loader;
}

MessageDialogLoader* GUIManager::LoadMsgDialog(const std::string& message)
{
    Tell("MsgDialog", message);
    auto* dialog = LoadDialog<MessageDialogLoader>(_refs.msgDialogPrefab, "MsgDialog");
    if (dialog)
        dialog->Init(message);
    return dialog;
}

ConfirmDialogLoader* GUIManager::LoadConfirmDialog(const std::string& message)
{
    Tell("ConfirmDialog", message);
    auto* dialog = LoadDialog<ConfirmDialogLoader>(_refs.confirmationDialogPrefab, "ConfirmDialog");
    if (dialog)
        dialog->Init(message);
    return dialog;
}

ConfirmExitLeagueDialogLoader* GUIManager::LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode mode,
                                                                       const std::string& message)
{
    // Tested before Tell, so a refused request is not reported. A dialog that is still closing
    // counts as open until its object is being destroyed.
    if (!OpenDialogs().empty())
        return nullptr;
    Tell("ConfirmExitLeagueDialog", message);
    auto* dialog = LoadDialog<ConfirmExitLeagueDialogLoader>(_refs.confirmExitLeagueDialogPrefab, "ConfirmExitLeagueDialog");
    if (dialog)
        dialog->Init(mode, message);
    return dialog;
}

SettingsDialogLoader* GUIManager::LoadSettingsDialog(bool isInGame)
{
    Tell("SettingsDialog");
    auto* dialog = LoadDialog<SettingsDialogLoader>(_refs.settingsDialogPrefab, "SettingsDialog");
    if (dialog)
        dialog->Init(isInGame);
    return dialog;
}

EndmatchDialogLoader* GUIManager::LoadEndmatchDialog()
{
    Tell("EndmatchDialog");
    auto* dialog = LoadDialog<EndmatchDialogLoader>(_refs.endmatchDialogPrefab, "EndmatchDialog");
    if (dialog)
        dialog->Init();
    return dialog;
}

EndLeagueDialogLoader* GUIManager::LoadEndLeagueDialog(int32_t coin, int32_t pos)
{
    Tell("EndLeagueDialog", {}, coin, pos);
    auto* dialog = LoadDialog<EndLeagueDialogLoader>(_refs.endLeagueDialogPrefab, "EndLeagueDialog");
    if (dialog)
        dialog->Init(coin, pos);
    return dialog;
}

LoadingDialogLoader* GUIManager::LoadLoadingDialog()
{
    Tell("LoadingDialog");
    return LoadDialog<LoadingDialogLoader>(_refs.loadingDialogPreafb, "LoadingDialog");
}

void GUIManager::ToggleDebugDialog()
{
    engine::GameObject* holder = _refs.dialogsHolder.Get();
    if (!holder)
        return;
    bool anyOpen = false;
    for (engine::GameObject* child : holder->Children()) {
        // Objects already being destroyed can still be listed. Without this test, a second press
        // in the same frame would take them for open dialogs and not open the debug dialog.
        if (child->IsDestroying())
            continue;
        anyOpen = true;
        engine::Destroy(child);
    }
    // Goes straight to LoadDialog, so the request listener hears nothing of the debug dialog.
    if (!anyOpen)
        LoadDialog<DebugDialogLoader>(_refs.debugDialogPrefab, "DebugDialog");
}

// The pointers are good only while the dialogs live, so ask again rather than keep the list across
// frames.
std::vector<DialogLoader*> GUIManager::OpenDialogs() const
{
    std::vector<DialogLoader*> out;
    if (const engine::GameObject* holder = _refs.dialogsHolder.Get())
        for (engine::GameObject* child : holder->Children())
            if (!child->IsDestroying())
                if (auto* dialog = child->GetComponent<DialogLoader>())
                    out.push_back(dialog);
    return out;
}

bool GUIManager::IsAnyDialogActive()
{
    engine::GameObject* holder = _refs.dialogsHolder.Get();
    if (!holder)
        return false;
    engine::GameObject* top = nullptr;
    // Ends on the last child that is not being destroyed: with A, B and C, and C on its way out,
    // that is B.
    for (engine::GameObject* child : holder->Children())
        if (!child->IsDestroying())
            top = child;
    DialogLoader* dialog = top ? top->GetComponent<DialogLoader>() : nullptr;
    if (!dialog)
        return false;
    // The answer is true whatever the close button does, so a dialog that cannot be closed this
    // way still uses up the back key.
    dialog->InvokeCloseBtn();
    return true;
}

void GUIManager::CleanDialogsHolder()
{
    // Walks a list made beforehand, so a dialog that leaves the holder while closing does not
    // disturb the loop.
    for (DialogLoader* dialog : OpenDialogs())
        dialog->Close();
}

void GUIManager::Lock()
{
    if (engine::Image* locker = _refs.lockerImg.Get())
        locker->SetEnabled(true);
}

// One call undoes any number of Lock calls. If a move of 0.5 s and one of 1 s start together,
// input is free again after 0.5 s.
void GUIManager::Unlock()
{
    if (engine::Image* locker = _refs.lockerImg.Get())
        locker->SetEnabled(false);
}

bool GUIManager::IsLocked() const
{
    const engine::Image* locker = _refs.lockerImg.Get();
    return locker && locker->IsEnabled();
}

engine::Task GUIManager::IEMoveObj(engine::GameObject* rt, glm::vec2 newPos, float time, engine::Ease ease)
{
    Lock();
    // A move stopped half-way (its screen destroyed) must not leave input locked.
    engine::Ref<GUIManager> self(this);
    // Holds a Ref and not a bare this, because the guard may run after the manager itself is gone.
    // It also covers the early return below, so a missing object does not leave the lock on.
    engine::ScopeGuard unlock([self] {
        if (self)
            self->Unlock();
    });
    if (!rt || !rt->GetRectTransform()) {
        Debug::LogError("[IEMoveObj] rt == null", this);
        co_return;
    }
    if (time == 0.f)
        time = 1.f;
    if (ease == engine::Ease::Unset)
        ease = engine::Ease::OutExpo;
    // The tween ends with its object, so this wait ends if the panel goes.
    const engine::TweenHandle tween = engine::TweenManager::AnchoredPosition(
        *rt->GetRectTransform(), newPos, time, engine::TweenOptions().SetEase(ease).SetRealTime());
    // Looks once a frame whether the tween is still running; the guard unlocks when the coroutine
    // ends after that.
    while (engine::TweenManager::IsTweening(tween))
        co_await engine::NextFrame{};
}

void GUIManager::ShowBottomBack(bool shown) { SetShown(BotBackBtn, shown); }

// Does nothing when the bar is already in place, which also avoids locking input for a second
// without need. The comparison is exact, so a bar caught half-way is still moved.
void GUIManager::MoveTopDown()
{
    engine::GameObject* top = Top.Get();
    if (!top || !top->GetRectTransform() || top->GetRectTransform()->anchoredPosition == _endTopPos)
        return;
    StartCoroutine(IEMoveObj(top, _endTopPos, 1.f, engine::Ease::InOutBack));
}

// Has no test of its own: a missing top bar reaches IEMoveObj, which logs it and unlocks again.
void GUIManager::MoveTopUp() { StartCoroutine(IEMoveObj(Top.Get(), _startTopPos, 0.5f)); }

void GUIManager::SetTitleText()
{
    LocalText::Bind(_refs.title1Text, &Language::Top_Title1Text);
    LocalText::Bind(_refs.title2Text, &Language::Top_Title2Text_SINGLE);
}

engine::Task GUIManager::IEDoFade(bool isIn)
{
    Lock();
    engine::Ref<GUIManager> self(this);
    engine::ScopeGuard unlock([self] {
        if (self)
            self->Unlock();
    });
    engine::CanvasGroup* cover = _refs.transitionCG.Get();
    if (!cover)
        co_return;
    // Needed in both directions, since a fade-out leaves the object inactive.
    cover->GetGameObject()->SetActive(true);
    engine::Ref<engine::CanvasGroup> target(cover);
    const engine::TweenHandle tween = engine::TweenManager::Alpha(*cover, isIn ? 1.f : 0.f, FADE_TIME);
    // The cover can be destroyed during this wait, so only target is used after it.
    while (engine::TweenManager::IsTweening(tween))
        co_await engine::NextFrame{};
    // A faded-out cover is switched off altogether. After a fade-in it stays active and keeps the
    // screen covered until the next fade-out.
    if (!isIn && target)
        target->GetGameObject()->SetActive(false);
}

void GUIManager::ChangeIntegerEffect(engine::Text* textComp, int32_t updatedValue, float time)
{
    if (!textComp) {
        Debug::LogError("[ChangeIntegerEffect] textComp == null", this);
        return;
    }
    // Only a visible text is counted; a hidden one keeps its number.
    if (!textComp->IsActiveAndEnabled())
        return;
    const std::string& current = textComp->GetText();
    int32_t from = 0;
    // from_chars stops at the first character that does not fit without calling it an error: "12a"
    // gives 12 with end at the "a". Comparing end with the end of the text rejects such input, and
    // an empty text fails as well.
    const auto [end, error] = std::from_chars(current.data(), current.data() + current.size(), from);
    if (error != std::errc() || end != current.data() + current.size() || current.empty()) {
        Debug::LogError("[ChangeIntegerEffect] textComp.text has wrong value", this);
        return;
    }
    // The tween outlives this call, so the callback looks the text up through a Ref at each step.
    // In-between values are rounded, so 134.6 shows as 135.
    engine::Ref<engine::Text> target(textComp);
    engine::TweenManager::Value<float>(
        static_cast<float>(from), static_cast<float>(updatedValue), time,
        [target](const float& value) {
            if (engine::Text* t = target.Get())
                t->SetText(std::to_string(static_cast<int32_t>(std::lround(value))));
        },
        {}, textComp);
}

void GUIManager::EnableDebugModeBtn() { SetShown(_refs.debugBtn, true); }

void GUIManager::PlayIcon(const engine::Ref<engine::GameObject>& icon)
{
    engine::GameObject* object = icon.Get();
    if (!object || !object->IsActiveInHierarchy())
        return;
    engine::Transform& t = object->GetTransform();
    // Starting from full size keeps a pulse that interrupts another from taking a half-grown icon
    // as its base. The two Yoyo loops grow it to 1.25 in 0.15 s and bring it back to 1 in another
    // 0.15 s.
    t.SetLocalScale({1.f, 1.f, 1.f});
    engine::TweenManager::Scale(t, {1.25f, 1.25f, 1.f}, 0.15f,
                                engine::TweenOptions().SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo));
}

// The event carries no amount, so the balance is read afresh here.
void GUIManager::On_UpdateCoin()
{
    PlayIcon(_refs.coinIcon);
    ChangeIntegerEffect(_refs.coinText.Get(), Single::ModeManager::Coin(), 1.f);
}

void GUIManager::On_UpdateCup()
{
    PlayIcon(_refs.cupIcon);
    ChangeIntegerEffect(_refs.cupText.Get(), CupCount(), 0.5f);
}

} // namespace App
