#include "screens/ConfirmExitLeagueDialogLoader.h"

#include "base/ScreenFlow.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/DialogTexts.h"
#include "tournaments/ModeManager.h"

namespace App {
namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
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

    SetText(_quitBtnText, lang.ConfirmExitLeagueDialog_QuitBtnText);
    if (engine::Button* quit = _quitBtn.Get())
        quit->onClick.AddListener([this] {
            if (IsClosed())
                return;
            if (Single::ModeManager* modes = Single::ModeManager::Ins())
                modes->QuitLeague();
            Close();
        });

    SetText(_saveQuitBtnText, lang.ConfirmExitLeagueDialog_SaveQuitBtnText);
    if (engine::Button* saveQuit = _saveQuitBtn.Get())
        saveQuit->onClick.AddListener([this] {
            if (IsClosed())
                return;
            if (ScreenFlow* flow = ScreenFlow::Find())
                flow->ChangeSM(ScreenFlow::SM::Leagues);
            Close();
        });

    SetText(_closeBtnText, lang.ConfirmExitLeagueDialog_CloseBtnText);
    Show(_quitBtn, false);
    Show(_saveQuitBtn, false);
}

void ConfirmExitLeagueDialogLoader::Init(InitMode mode, const std::string& message)
{
    SetText(_msgText, message);
    Show(_quitBtn, true);
    Show(_saveQuitBtn, mode == InitMode::SaveQuit);
    StartCoroutine(IEShow(true));
}

} // namespace App
