/*
 * Offers the ways out of a running tournament. Awake() wires the buttons and hides both quit
 * buttons, then Init() sets the message, shows the buttons its mode allows and starts the pop-in.
 * Deleting goes through a second dialog that a coroutine waits for, while saving only changes the
 * screen.
 */
#include "screens/ConfirmExitLeagueDialogLoader.h"

#include "base/ScreenFlow.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/tasks/Awaitables.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/DialogTexts.h"
#include "screens/GUIManager.h"
#include "tournaments/ModeManager.h"

namespace App {
namespace {
void ShowText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get())
        t->SetText(value);
}

void Show(const engine::Ref<engine::Button>& button, bool shown)
{
    if (engine::Button* b = button.Get())
        b->GetGameObject()->SetActive(shown);
}
} // namespace

void ConfirmExitLeagueDialogLoader::Awake()
{
    DialogLoader::Awake();
    const Language& lang = DialogTexts();

    // Quitting here deletes the saved tournament: the button says so, and a
    // second question stands between a slip of the finger and the loss.
    ShowText(_refs.quitBtnText, lang.ConfirmExitLeagueDialog_DeleteQuitBtnText.empty() ? lang.ConfirmExitLeagueDialog_QuitBtnText
                                                                               : lang.ConfirmExitLeagueDialog_DeleteQuitBtnText);
    if (engine::Button* quit = _refs.quitBtn.Get())
        quit->onClick.AddListener([this] {
            // The flag keeps a second press from opening another question while one is still
            // waiting.
            if (!IsClosed() && !_confirmingDelete)
                StartCoroutine(IEConfirmDelete());
        });

    ShowText(_refs.saveQuitBtnText, lang.ConfirmExitLeagueDialog_SaveQuitBtnText);
    if (engine::Button* saveQuit = _refs.saveQuitBtn.Get())
        saveQuit->onClick.AddListener([this] {
            if (IsClosed())
                return;
            // QuitLeague() is not called on this path, so the tournament is kept.
            if (ScreenFlow* flow = ScreenFlow::Find())
                flow->ChangeSM(ScreenFlow::SM::Leagues);
            Close();
        });

    ShowText(_refs.closeBtnText, lang.ConfirmExitLeagueDialog_CloseBtnText);
    Show(_refs.quitBtn, false);
    Show(_refs.saveQuitBtn, false);
}

engine::Task ConfirmExitLeagueDialogLoader::IEConfirmDelete()
{
    GUIManager* gui = GUIManager::Ins();
    engine::Ref<ConfirmDialogLoader> confirm = gui ? gui->LoadConfirmDialog(DialogTexts().MsgDialog_DeleteLeague) : nullptr;
    if (!confirm)
        co_return;
    _confirmingDelete = true;
    // Ends on an answer or when the question's object is gone, which empties the reference;
    // without the second case the wait would never finish.
    while (confirm && !confirm->IsClosed())
        co_await engine::NextFrame{};
    _confirmingDelete = false;
    // A question that vanished counts as a no. This dialog may also have been closed during the
    // wait, and then nothing is deleted.
    if (!confirm || !confirm->IsConfirmed() || IsClosed())
        co_return;
    if (Single::ModeManager* modes = Single::ModeManager::Ins())
        modes->QuitLeague();
    Close();
}

void ConfirmExitLeagueDialogLoader::Init(InitMode mode, const std::string& message)
{
    ShowText(_refs.msgText, message);
    Show(_refs.quitBtn, true);
    // Set in both modes, so the button is hidden again for Default.
    Show(_refs.saveQuitBtn, mode == InitMode::SaveQuit);
    StartCoroutine(IEShow(true));
}

} // namespace App
