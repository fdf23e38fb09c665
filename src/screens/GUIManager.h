// The overlay above every screen of the "Stadium" scene: the top bar with
// its two title lines, back and settings buttons and the coin and cup
// counters; the bottom menu with the next button the screen flow wires and
// the (hidden) debug button; the
// full-screen input blocker and transition cover; and the holder under which
// every open dialog lives (its last child is the top-most). Every dialog is
// opened through the Load...Dialog operations here. Built by GUIManagerTemplate,
// which sets the references below before the object is activated.
#pragma once

#include "base/DialogPresenter.h"
#include "base/Singleton.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "screens/ConfirmExitLeagueDialogLoader.h"
#include "screens/DialogRequestListener.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>
#include <utility>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace App {

class ConfirmDialogLoader;
class DebugDialogLoader;
class DialogLoader;
class EndLeagueDialogLoader;
class EndmatchDialogLoader;
class LoadingDialogLoader;
class MessageDialogLoader;
class SettingsDialogLoader;

class GUIManager : public Legacy::Singleton<GUIManager>, public DialogPresenter {
public:
    // Dialog templates.
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::PrefabFactory loadingDialogPreafb;
        engine::PrefabFactory msgDialogPrefab;
        engine::PrefabFactory confirmationDialogPrefab;
        engine::PrefabFactory settingsDialogPrefab;
        engine::PrefabFactory endmatchDialogPrefab;
        engine::PrefabFactory endLeagueDialogPrefab;
        engine::PrefabFactory confirmExitLeagueDialogPrefab;
        engine::PrefabFactory debugDialogPrefab;
        engine::Ref<engine::Text> title1Text;
        engine::Ref<engine::Text> title2Text;
        engine::Ref<engine::Button> settingsBtn;
        engine::Ref<engine::Button> debugBtn;
        engine::Ref<engine::GameObject> coinIcon;  // played when the balance changes
        engine::Ref<engine::GameObject> cupIcon;  // played when the cup count changes
        engine::Ref<engine::Image> coinImg;
        engine::Ref<engine::Text> coinText;
        engine::Ref<engine::Text> cupText;
        engine::Ref<engine::CanvasGroup> transitionCG;
        engine::Ref<engine::GameObject> dialogsHolder;
        engine::Ref<engine::Image> lockerImg;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // Scene references.
    engine::Ref<engine::GameObject> Top;
    engine::Ref<engine::GameObject> BotMenu;
    engine::Ref<engine::Button> NextBtn;
    engine::Ref<engine::Text> NextBtnTxt;
    engine::Ref<engine::Button> BackBtn;
    // The bottom bar's back button, for the screens whose top bar is out of
    // view (the team list, the schedules): it does what the back key does.
    engine::Ref<engine::Button> BotBackBtn;

    // Every Load...Dialog call is told to this listener (none by default),
    // whichever manager takes it. Returns the one it replaces.
    static DialogRequestListener* SetRequestListener(DialogRequestListener* listener) noexcept;

    MessageDialogLoader* LoadMsgDialog(const std::string& message);
    void PresentMessage(const std::string& message) override { LoadMsgDialog(message); }
    ConfirmDialogLoader* LoadConfirmDialog(const std::string& message);
    // Only while no dialog is open; otherwise opens nothing and returns null.
    ConfirmExitLeagueDialogLoader* LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode mode,
                                                                const std::string& message);
    SettingsDialogLoader* LoadSettingsDialog(bool isInGame);
    EndmatchDialogLoader* LoadEndmatchDialog();
    EndLeagueDialogLoader* LoadEndLeagueDialog(int32_t coin, int32_t pos);
    void PresentEndLeague(int32_t coin, int32_t pos) override { LoadEndLeagueDialog(coin, pos); }
    LoadingDialogLoader* LoadLoadingDialog();
    // No dialog open: opens the debug dialog. Otherwise removes every open
    // dialog at once, without their closing animation.
    void ToggleDebugDialog();

    // Whether a dialog is on top; if so, presses its close button (when it
    // has a shown one). The back key closes dialogs one by one through this.
    bool IsAnyDialogActive();
    // Every open dialog starts closing (on every change of screen).
    void CleanDialogsHolder();
    // The open dialogs, bottom first (those already removed this frame left out).
    [[nodiscard]] std::vector<DialogLoader*> OpenDialogs() const;

    // The input blocker: a single switch, not a counter. It lies above the
    // screens and bars and below the dialogs, which stay tappable.
    void Lock();
    void Unlock();
    [[nodiscard]] bool IsLocked() const;

    // Moves `rt`'s anchored position in real time (pauses do not slow it),
    // input locked meanwhile. Time 0 means 1 s; an unset easing is out-expo.
    [[nodiscard]] engine::Task IEMoveObj(engine::GameObject* rt, glm::vec2 newPos, float time,
                                         engine::Ease ease = engine::Ease::Unset);
    void ShowBottomBack(bool shown);
    void MoveTopDown();
    void MoveTopUp();
    void SetTitleText();
    // Fades the transition cover in or out over 0.5 s of game time.
    [[nodiscard]] engine::Task IEDoFade(bool isIn);
    // Counts the number shown in `textComp` to `updatedValue` over `time` seconds.
    void ChangeIntegerEffect(engine::Text* textComp, int32_t updatedValue, float time);
    void EnableDebugModeBtn();

    void On_UpdateCoin();
    void On_UpdateCup();

    [[nodiscard]] glm::vec2 StartTopPos() const noexcept { return _startTopPos; }
    [[nodiscard]] glm::vec2 EndTopPos() const noexcept { return _endTopPos; }

    static constexpr float TOP_HIDDEN_Y = 400.f;
    static constexpr float FADE_TIME = 0.5f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class T>
    T* LoadDialog(const engine::PrefabFactory& prefab, const char* what);
    void PlayIcon(const engine::Ref<engine::GameObject>& icon);
    static void Tell(const char* dialog, const std::string& message = {}, int32_t coin = 0, int32_t pos = 0);

    glm::vec2 _startTopPos{0.f};
    glm::vec2 _endTopPos{0.f};
    bool _subscribed = false;
    Refs _refs;
};

} // namespace App
