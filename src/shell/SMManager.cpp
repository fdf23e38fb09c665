// The state tasks of the screen flow, each in its order of steps.
#include "shell/SMManager.h"

#include "base/AppActions.h"
#include "common/CurrentTexts.h"
#include "common/LanguageManager.h"
#include "common/LocalText.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "match/AudioManager.h"
#include "match/MatchStateLoader.h"
#include "match/StadiumServices.h"
#include "match/YellingTextEffectLoader.h"
#include "online/CommManager.h"
#include "online/FBWrapper.h"
#include "persistence/LocalData.h"
#include "persistence/StoreDamageNotice.h"
#include "screens/EndmatchDialogLoader.h"
#include "screens/GUIManager.h"
#include "screens/MessageDialogLoader.h"
#include "screens/PreloadSMLoader.h"
#include "screens/RRScheduleSMLoader.h"
#include "screens/SMLoader.h"
#include "shell/AppManager.h"
#include "tournaments/GKManager.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"

namespace App {
namespace {

using Single::GKManager;
using Single::ModeManager;
using Single::RRManager;

// Without a ModeManager the answer is false, which sends callers down the GK branch.
bool IsRRMode()
{
    ModeManager* mode = ModeManager::Ins();
    return mode && mode->CurLeagueMode == ModeManager::LeagueMode::RR;
}

// Replaces the button's action instead of adding to it. The schedule states may call this twice in
// a row, and without the clearing one click would both start a match and advance.
void SetNextButton(GUIManager* gui, std::function<void()> onClick, std::string Language::*label)
{
    if (!gui || !gui->NextBtn)
        return;
    gui->NextBtn->onClick.RemoveAllListeners();
    gui->NextBtn->onClick.AddListener(std::move(onClick));
    LocalText::Bind(gui->NextBtnTxt, label);
    gui->NextBtn->GetGameObject()->SetActive(true);
}

// A store found damaged at start-up: the player hears once whether progress
// came back. The note stays until the message is on screen.
void ShowStoreDamageNotice(GUIManager* gui)
{
    const StoreDamageNotice::Kind kind = StoreDamageNotice::Pending();
    if (kind == StoreDamageNotice::Kind::None || !gui)
        return;
    const Language& texts = CurrentTexts();
    const std::string& text =
        kind == StoreDamageNotice::Kind::Restored ? texts.MsgDialog_ProgressRestored : texts.MsgDialog_ProgressLost;
    if (text.empty() || !gui->LoadMsgDialog(text)) {
        Debug::LogWarning("[ShowStoreDamageNotice] The message cannot be shown; it waits for the next home screen");
        return;
    }
    StoreDamageNotice::Forget();
}

// With removeListeners false the old action stays on the hidden button until SetNextButton clears
// it before the next showing.
void HideNextButton(GUIManager* gui, bool removeListeners)
{
    if (!gui || !gui->NextBtn)
        return;
    if (removeListeners)
        gui->NextBtn->onClick.RemoveAllListeners();
    gui->NextBtn->GetGameObject()->SetActive(false);
}

} // namespace

void SMManager::Awake()
{
    // Raising the match action only records the new state; the task of the current state notices
    // it in its wait loop and leads over.
    AppActions::SetMatchDefault([] {
        if (SMManager* sm = SMManager::Ins())
            sm->ChangeSM(SM::Match);
    });
    ChangeSM(SM::Preload);
    // A manager without its templates (a test's bare state holder) keeps the
    // state only; the scene sets them before it wakes the manager.
    if (!_refs.preloadSMPrefab) {
        Debug::LogTrace("[Awake] No screen templates: the flow does not start", this);
        return;
    }
    RunSM();
}

// Records the state and clears the dialogs, but starts and stops no task. The running task sees
// the new value in its wait loop, takes its screen down and calls RunSM itself. Calling RunSM as
// well from outside would put a second flow beside the first.
void SMManager::ChangeSM(SM state)
{
    _csm = state;
    if (GUIManager* gui = GUIManager::Ins())
        gui->CleanDialogsHolder();
}

// Starts the task for whatever _csm holds now. The tasks end by calling this again, which makes
// the flow a chain with one link active at a time. If _csm has not changed, the same state is
// built anew, which is how a schedule refreshes itself.
void SMManager::RunSM()
{
    Debug::LogTrace("[RunSM] Start current state " + std::string(ToString(_csm)), this);
    switch (_csm) {
    case SM::Preload: StartCoroutine(IERunSMPreload()); break;
    case SM::Home: StartCoroutine(IERunSMHome()); break;
    case SM::Leagues: StartCoroutine(IERunSMLeagues()); break;
    case SM::Teams: StartCoroutine(IERunSMTeams()); break;
    case SM::GKSchedule: StartCoroutine(IERunSMGKSchedule()); break;
    case SM::RRSchedule: StartCoroutine(IERunSMRRSchedule()); break;
    case SM::Match: StartCoroutine(IERunSMMatch()); break;
    case SM::Endmatch: StartCoroutine(IERunSMEndMatch()); break;
    case SM::GKCustomLeague:
    case SM::RRCustomLeague:
        // Nothing enters these; the flow stops here.
        break;
    }
}

// Ends the lock taken when the previous state was left, so it comes after the new screen has been
// set up.
engine::Task SMManager::IEEnterSM()
{
    if (GUIManager* gui = GUIManager::Ins())
        gui->Unlock();
    co_await engine::NextFrame{};
}

engine::Task SMManager::IEExitSM()
{
    if (GUIManager* gui = GUIManager::Ins()) {
        gui->Lock();
        gui->CleanDialogsHolder();
    }
    for (engine::GameObject* child : GetGameObject()->Children())
        engine::Destroy(child);
    engine::GameObject* self = GetGameObject();
    // Destroyed children stay in the list for a while. Without this wait the next screen would be
    // created beside the old one.
    while (self->ChildCount() > 0)
        co_await engine::NextFrame{};
    // Resources are reference-counted by their holders: nothing to release by hand.
}

// A missing template gives null, not a stop: the tasks go on without a loader and still wait in
// their state.
engine::GameObject* SMManager::CreateScreen(const engine::PrefabFactory& prefab)
{
    if (!prefab) {
        Debug::LogError("[CreateScreen] No template for state " + std::string(ToString(_csm)), this);
        return nullptr;
    }
    return engine::Instantiate(prefab, GetGameObject());
}

engine::GameObject* SMManager::CurrentScreen() const
{
    engine::GameObject* self = GetGameObject();
    // While a state is being left its old screen can still be a child, so those on their way out
    // are passed over.
    for (engine::GameObject* child : self->Children())
        if (!child->IsDestroying())
            return child;
    return nullptr;
}

// Holds the task until ChangeSM picks another state or, with watchFlag, until _flagExitSM asks for
// the same state again. _isWaiting and _waitingState show meanwhile that the flow is idle, and
// where.
engine::Task SMManager::IEWaitInState(SM state, bool watchFlag)
{
    _isWaiting = true;
    _waitingState = state;
    while (_csm == state && !(watchFlag && _flagExitSM))
        co_await engine::NextFrame{};
    _isWaiting = false;
    // The flag is used up when it alone ended the wait. For example, the next-stage button leaves
    // _csm at GKSchedule and raises the flag; if it stayed up, the rebuilt schedule would leave
    // again at once.
    if (watchFlag && _flagExitSM && _csm == state)
        _flagExitSM = false;
}

// The lock taken here lasts through the loader's exit and the teardown, until IEEnterSM of the
// next state releases it.
void SMManager::BeginExit()
{
    GUIManager* gui = GUIManager::Ins();
    if (gui) {
        gui->Lock();
        gui->ShowBottomBack(false);
    }
    HideNextButton(gui, false);
}

engine::Task SMManager::IERunSMPreload()
{
    GUIManager* gui = GUIManager::Ins();
    engine::GameObject* screen = CreateScreen(_refs.preloadSMPrefab);
    // A Ref, not a plain pointer, because the screen may be destroyed during the awaits below; the
    // later tests then find null.
    engine::Ref<PreloadSMLoader> preload = screen ? screen->GetComponent<PreloadSMLoader>() : nullptr;
    if (gui)
        gui->Lock();
    // Texts come first: the title and the out-of-date message below are taken from the current
    // language.
    if (LanguageManager* language = LanguageManager::Ins())
        co_await language->IEInit();

    if (preload)
        preload->UpdateSlider(10);
    if (gui)
        gui->SetTitleText();
    if (preload)
        preload->UpdateSlider(10);
    if (FBWrapper* fb = FBWrapper::Ins())
        fb->Init();
    CommManager* comm = CommManager::Ins();
    // Awaited, since the version check and the fetched flag below are read right after it.
    if (comm)
        co_await comm->IEGetAppRemoteSettings(true);

    if (!AppManager::IsAppUpToDate()) {
        engine::Ref<MessageDialogLoader> dialog = gui ? gui->LoadMsgDialog(CurrentTexts().MsgDialog_AppOutOfDate) : nullptr;
        // The Ref turns null when the dialog is closed. Without a GUI there is no dialog, and the
        // program goes straight on to the link and the quit.
        while (dialog)
            co_await engine::NextFrame{};
        std::string url = AppManager::GetAppUrl(AppManager::GetAppMode());
        if (!url.empty())
            engine::Application::OpenURL(url);
        engine::Application::Quit();
        // Ends without RunSM, so no further state starts while the application quits.
        co_return;
    }

    const bool fetched = LocalData::IsAppRemoteSettingsFetched().GetBool();
    const bool migrating = CommManager::IsMigrating();
    // Settings that were fetched without a migration lead to a look for migration settings.
    // Fetched with one, the stored ones are kept. A failure during a migration drops the stored
    // ones and asks again, and a failure without one is only logged.
    if (fetched && !migrating) {
        if (comm)
            co_await comm->IEGetMigrationSettings();
    } else if (fetched && migrating) {
        Debug::Log("[IERunSMPreload] Migrated Parse config still works fine", this);
    } else if (migrating) {
        Debug::LogError("[IERunSMPreload] Current Parse config is broken", this);
        CommManager::DeleteMigrationSettings();
        if (comm)
            co_await comm->IEGetMigrationSettings();
    } else {
        Debug::LogError("[IERunSMPreload] Cannot connect to Parse", this);
    }

    // Started on the CommManager and not awaited, so a slow connection does not hold up the
    // loading screen.
    if (comm)
        comm->StartCoroutine(comm->IESyncUserData());
    if (preload) {
        preload->UpdateSlider(15);
        preload->UpdateSlider(0);
    }
    _isWaiting = true;
    _waitingState = SM::Preload;
    // This wait watches the loading screen and not _csm, so a state set meanwhile is overwritten
    // by Home below. Without a screen it ends at once.
    while (preload && !preload->IsDone())
        co_await engine::NextFrame{};
    _isWaiting = false;

    // The state is set before the teardown, so RunSM finds Home once the loading screen is gone.
    ChangeSM(SM::Home);
    co_await IEExitSM();
    RunSM();
}

engine::Task SMManager::IERunSMHome()
{
    GUIManager* gui = GUIManager::Ins();
    if (gui) {
        gui->MoveTopDown();
        if (gui->BotMenu)
            gui->BotMenu->SetActive(true);
        // On iOS the home screen has no back button; the exit below shows it again for the other
        // screens.
        if (gui->BackBtn)
            gui->BackBtn->GetGameObject()->SetActive(engine::Application::Platform() != engine::Application::RuntimePlatform::IOS);
    }
    // A finished tournament's schedule sets this to true, and passing through the home screen
    // takes it back.
    CanBackWithoutConfirmation = false;

    engine::GameObject* screen = CreateScreen(_refs.homeSMPrefab);
    engine::Ref<SMLoader> loader = screen ? screen->GetComponent<SMLoader>() : nullptr;
    if (loader)
        co_await loader->IEInit();
    co_await IEEnterSM();
    ShowStoreDamageNotice(gui);

    _isWaiting = true;
    _waitingState = SM::Home;
    // The wait of IEWaitInState written out, because the quick-match switch is read every frame
    // and so works when turned on while the home screen is up.
    while (_csm == SM::Home && !_flagExitSM) {
        if (LocalData::Debug_IsQuickMatchEnable().GetBool())
            if (AppManager* app = AppManager::Ins())
                app->CreateQuickMatch();
        co_await engine::NextFrame{};
    }
    _isWaiting = false;
    if (_flagExitSM && _csm == SM::Home)
        _flagExitSM = false;

    BeginExit();
    // Looked up again because frames have passed since the first lookup and the manager may have
    // changed.
    gui = GUIManager::Ins();
    if (gui) {
        if (gui->BackBtn)
            gui->BackBtn->GetGameObject()->SetActive(true);
        // The leagues state wants the top bar down as well, so it is left in place on the way
        // there.
        if (_csm != SM::Leagues)
            gui->MoveTopUp();
    }
    if (loader)
        co_await loader->IEExit();
    co_await IEExitSM();
    RunSM();
}

engine::Task SMManager::IERunSMLeagues()
{
    if (GUIManager* gui = GUIManager::Ins())
        gui->MoveTopDown();

    engine::GameObject* screen = CreateScreen(_refs.leaguesSMPrefab);
    engine::Ref<SMLoader> loader = screen ? screen->GetComponent<SMLoader>() : nullptr;
    if (loader)
        co_await loader->IEInit();
    co_await IEEnterSM();
    co_await IEWaitInState(SM::Leagues, true);

    BeginExit();
    // A request for a schedule is settled here by the current mode, not by which schedule was
    // asked for. In RR mode, saved data leads to RRSchedule and none to Teams; GK mode does the
    // same with GKSchedule.
    if (_csm == SM::GKSchedule || _csm == SM::RRSchedule) {
        // The schedule only when there is something saved to show; else a new
        // tournament starts with the team list.
        if (IsRRMode()) {
            RRManager* rr = RRManager::Ins();
            ChangeSM(rr && rr->CurLeague() && rr->CurLeague()->HasSavedData() ? SM::RRSchedule : SM::Teams);
        } else {
            GKManager* gk = GKManager::Ins();
            ChangeSM(gk && gk->CurLeague() && gk->CurLeague()->HasSavedData() ? SM::GKSchedule : SM::Teams);
        }
    }
    if (_csm != SM::Home)
        if (GUIManager* gui = GUIManager::Ins())
            gui->MoveTopUp();
    if (loader)
        co_await loader->IEExit();
    co_await IEExitSM();
    RunSM();
}

engine::Task SMManager::IERunSMTeams()
{
    // The league is prepared before the team screen is created, so the loader's IEInit runs with
    // it in place.
    if (IsRRMode()) {
        if (RRManager* rr = RRManager::Ins())
            co_await rr->IEInitLeague();
    } else if (GKManager* gk = GKManager::Ins()) {
        co_await gk->IEInitLeague();
    }

    // The top bar is out of view here: the bottom bar carries the way back.
    if (GUIManager* gui = GUIManager::Ins())
        gui->ShowBottomBack(true);
    engine::GameObject* screen = CreateScreen(_refs.teamsSMPrefab);
    engine::Ref<SMLoader> loader = screen ? screen->GetComponent<SMLoader>() : nullptr;
    if (loader)
        co_await loader->IEInit();
    co_await IEEnterSM();
    // Only a change of state leads out of here; _flagExitSM is not looked at.
    co_await IEWaitInState(SM::Teams, false);

    BeginExit();
    if (loader)
        co_await loader->IEExit();
    co_await IEExitSM();
    RunSM();
}

engine::Task SMManager::IERunSMGKSchedule()
{
    GKManager* gk = GKManager::Ins();
    if (gk)
        co_await gk->IEUpdate();

    engine::GameObject* screen = CreateScreen(_refs.gkScheduleSMPrefab);
    engine::Ref<SMLoader> loader = screen ? screen->GetComponent<SMLoader>() : nullptr;
    if (loader)
        co_await loader->IEInit();

    GUIManager* gui = GUIManager::Ins();
    if (gui)
        gui->ShowBottomBack(true);
    // Fetched again after the awaits. A missing manager or league counts as done, which is also
    // what makes the use of gk in the block below valid.
    gk = GKManager::Ins();
    const bool done = !gk || !gk->CurLeague() || gk->CurLeague()->IsDone();
    if (!done) {
        SetNextButton(gui, [] { AppActions::Match().Raise(); }, &Language::SMManager_NextBtn_Match);
        // The flag is taken down as it is read, and the second SetNextButton replaces the match
        // action. The click advances the stage first and only then raises _flagExitSM, so the
        // rerun of this state shows the new stage.
        if (gk->FlagAdvance) {
            gk->FlagAdvance = false;
            SetNextButton(gui, [this] {
                if (GKManager* manager = GKManager::Ins())
                    manager->AdvanceNextStage();
                _flagExitSM = true;
            }, &Language::SMManager_NextBtn_NextStage);
        }
    }
    // Comes after the buttons are set, so that a user who failed to advance loses the one just
    // shown. The flag lets the way back skip its confirmation now that the tournament is over.
    if (done || (gk && gk->FlagFailedToAdvance)) {
        CanBackWithoutConfirmation = true;
        AppActions::DeleteSavedGame().Raise();
        HideNextButton(gui, true);
    }
    co_await IEEnterSM();
    co_await IEWaitInState(SM::GKSchedule, true);

    BeginExit();
    if (loader)
        co_await loader->IEExit();
    co_await IEExitSM();
    RunSM();
}

engine::Task SMManager::IERunSMRRSchedule()
{
    RRManager* rr = RRManager::Ins();
    if (rr)
        co_await rr->IEUpdate();

    GUIManager* gui = GUIManager::Ins();
    if (gui)
        gui->ShowBottomBack(true);
    rr = RRManager::Ins();
    if (!rr || !rr->CurLeague() || rr->CurLeague()->IsDone()) {
        CanBackWithoutConfirmation = true;
        AppActions::DeleteSavedGame().Raise();
        HideNextButton(gui, true);
    } else {
        SetNextButton(gui, [] { AppActions::Match().Raise(); }, &Language::SMManager_NextBtn_Match);
        if (rr->FlagAdvance) {
            rr->FlagAdvance = false;
            // Unlike the next-stage button this one advances nothing itself: it only ends the
            // wait, and the state runs again from IEUpdate on.
            SetNextButton(gui, [this] { _flagExitSM = true; }, &Language::SMManager_NextBtn_NextRound);
        }
    }

    engine::GameObject* screen = CreateScreen(_refs.rrScheduleSMPrefab);
    engine::Ref<RRScheduleSMLoader> loader = screen ? screen->GetComponent<RRScheduleSMLoader>() : nullptr;
    // The loader needs a round to open on; without one the screen is entered uninitialised.
    if (loader && rr && rr->CurRound())
        co_await loader->IEInit(rr->CurRound()->Id);
    co_await IEEnterSM();
    co_await IEWaitInState(SM::RRSchedule, true);

    BeginExit();
    if (loader)
        co_await loader->IEExit();
    co_await IEExitSM();
    RunSM();
}

engine::Task SMManager::IERunSMMatch()
{
    GUIManager* gui = GUIManager::Ins();
    if (gui)
        gui->Lock();
    AppManager* app = AppManager::Ins();
    if (app && app->CurMatch)
        app->CurMatch->SetTeamColor();
    // Not awaited, so the fade runs while the camera moves to the kicker.
    if (gui)
        gui->StartCoroutine(gui->IEDoFade(true));
    if (Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current())
        co_await stadium->IEMoveToKickerPos(CAMERA_MOVE_DURATION);

    gui = GUIManager::Ins();
    if (gui && gui->BotMenu)
        gui->BotMenu->SetActive(false);
    CreateScreen(_refs.matchStatePrefab);
    if (Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current())
        stadium->CreateAudiences();
    if (AudioManager* audio = AudioManager::Ins())
        audio->StartMatch();
    co_await engine::WaitForSeconds{1.0};

    // Raised only after the match screen and the audience exist and a second has passed, while the
    // GUI is still locked; IEEnterSM then unlocks it.
    AppActions::StartMatch().Raise();
    co_await IEEnterSM();
    co_await IEWaitInState(SM::Match, true);

    if (GUIManager* g = GUIManager::Ins())
        g->Lock();
    if (MatchStateLoader* match = MatchStateLoader::Ins()) {
        match->Stop();
        match->CleanGuideHolder();
    }
    // No IEExitSM here: the match screen stays up because the end state still shows its result
    // word on it. That state removes it in its own exit.
    RunSM();
}

engine::Task SMManager::IERunSMEndMatch()
{
    AppActions::EndMatch().Raise();
    AppManager* app = AppManager::Ins();
    if (app)
        app->StopSlowMotion();
    // This shared pointer keeps the match alive through the awaits below, even if CurMatch is
    // replaced meanwhile.
    std::shared_ptr<Match> match = app ? app->CurMatch : nullptr;
    // The last kick's players stay on the pitch, under the score bar, until
    // the fade after the dialog; an abandoned kick goes at once, so that its
    // ball cannot finish behind the dialog.
    if (match && match->IsQuit)
        if (Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current())
            stadium->Clean();

    using YellingTextType = YellingTextEffectLoader::YellingTextType;
    // Lose is what remains when no other case applies, also without a match. Quitting is tested
    // first and so outweighs the score; a null winner means a draw, and only the user's win raises
    // WinMatch.
    YellingTextType result = YellingTextType::Lose;
    if (match) {
        if (match->IsQuit) {
            result = YellingTextType::Quit;
        } else if (TeamPtr winner = match->GetWinner(); !winner) {
            result = YellingTextType::Draw;
        } else if (winner->IsUser) {
            AppActions::WinMatch().Raise();
            result = YellingTextType::Win;
        }
    }
    if (MatchStateLoader* loader = MatchStateLoader::Ins())
        co_await loader->IELoadYellingText(result, true);

    // A match skipped by the debug switch was simulated with its result
    // already counted; counting it again would give both teams two games.
    if (match && !match->IsDone)
        MatchSimulation::IncreaseTeamStats(*match);
    co_await IEEnterSM();

    GUIManager* gui = GUIManager::Ins();
    engine::Ref<EndmatchDialogLoader> dialog = gui ? gui->LoadEndmatchDialog() : nullptr;
    // With matches simulated nobody has to close the dialog: the Ref turns null once it is
    // destroyed, and the wait below ends by itself.
    if (dialog && LocalData::Debug_IsMatchSimulated().GetBool())
        engine::Destroy(dialog->GetGameObject());
    _isWaiting = true;
    _waitingState = SM::Endmatch;
    while (dialog)
        co_await engine::NextFrame{};
    _isWaiting = false;

    gui = GUIManager::Ins();
    if (gui)
        gui->Lock();
    // Started after the team statistics have been counted and the dialog has closed, and left to
    // run beside the rest.
    if (CommManager* comm = CommManager::Ins())
        comm->StartCoroutine(comm->IESyncUserData());
    co_await engine::WaitForSeconds{1.0};

    gui = GUIManager::Ins();
    if (gui)
        co_await gui->IEDoFade(true);

    Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current();
    if (stadium) {
        // The pitch is cleared between the two awaited fades, after the dialog no longer needs the
        // players behind it.
        stadium->Clean();
        stadium->DestroyAudiences();
        stadium->RotateLightToKickerDirection();
        stadium->SetNetTransparent(false);
        // A duration of 0 puts the camera at the kicker's place, from where the awaited move
        // further down takes it to the default view.
        StartCoroutine(stadium->IEMoveToKickerPos(0.f));
    }
    gui = GUIManager::Ins();
    if (gui)
        co_await gui->IEDoFade(false);
    if (Stadium::StadiumServices* view = Stadium::StadiumServices::Current())
        co_await view->IEMoveToDefaultPos(std::nullopt);

    // The state changes only now, after the camera is back, and the mode picks the schedule to
    // return to. The exit that follows removes the match screen left over from the match state.
    ChangeSM(IsRRMode() ? SM::RRSchedule : SM::GKSchedule);
    co_await IEExitSM();
    gui = GUIManager::Ins();
    // Hidden since the match began, the bottom menu returns only after the match screen has gone.
    if (gui && gui->BotMenu)
        gui->BotMenu->SetActive(true);
    RunSM();
}

// The names are string literals, so the returned view stays valid for good. A value outside the
// enum falls through the switch to "Unknown".
std::string_view SMManager::ToString(SM state) noexcept
{
    switch (state) {
    case SM::Preload: return "Preload";
    case SM::Home: return "Home";
    case SM::Leagues: return "Leagues";
    case SM::Teams: return "Teams";
    case SM::GKSchedule: return "GKSchedule";
    case SM::GKCustomLeague: return "GKCustomLeague";
    case SM::RRSchedule: return "RRSchedule";
    case SM::RRCustomLeague: return "RRCustomLeague";
    case SM::Match: return "Match";
    case SM::Endmatch: return "Endmatch";
    }
    return "Unknown";
}

} // namespace App
