#include "shell/AppManager.h"

#include "base/AppActions.h"
#include "base/AppConstants.h"
#include "common/CurrentTexts.h"
#include "common/LanguageManager.h"
#include "common/LegacyCoroutineHelper.h"
#include "common/LegacyUtils.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "match/MainCameraLoader.h"
#include "persistence/LocalData.h"
#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"
#include "engine/tasks/Awaitables.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/GUIManager.h"
#include "screens/SettingsDialogLoader.h"
#include "shell/SMManager.h"
#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace App {
namespace {

// major.minor[.build[.revision]]; a missing part is -1, lower than any present one.
std::optional<std::array<int64_t, 4>> ParseVersion(std::string_view text)
{
    std::array<int64_t, 4> parts{-1, -1, -1, -1};
    size_t count = 0;
    size_t pos = 0;
    while (true) {
        if (count == parts.size())
            return std::nullopt;
        const size_t dot = text.find('.', pos);
        const std::string_view part = text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
        int64_t value = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos)
            break;
        pos = dot + 1;
    }
    if (count < 2)
        return std::nullopt;
    return parts;
}

} // namespace

void AppManager::Awake()
{
    engine::DontDestroyOnLoad(GetGameObject());
    // Multi-touch and screen sleep are the platform layer's: one pointer, and
    // the desktop does not dim a running game.
    if (UserData::DeviceUUID().GetString().empty())
        UserData::DeviceUUID().SetValue(Legacy::LegacyUtils::GetUUID());
    // Only the game registers its scenes; a test's bare manager stays put.
    if (engine::SceneManager::IsRegistered("Stadium"))
        engine::SceneManager::LoadScene("Stadium");
    // The helper lives under the immortal holder: after a restart it is still there.
    if (!Legacy::LegacyCoroutineHelper::Ins())
        Legacy::Singleton<Legacy::LegacyCoroutineHelper>::InitInstance();
    if (ApplicationVersion() == GUIDE_RESET_VERSION && !LocalData::IsGuided_V3_1_1().GetBool()) {
        LocalData::IsGuided_V3_1_1().SetValue(true);
        LocalData::IsGuided_ToShoot().SetValue(false);
        LocalData::IsGuided_ToCatch().SetValue(false);
    }
    AppActions::SetPauseDefault([] {
        if (AppManager* manager = AppManager::Ins())
            manager->Pause();
    });
    AppActions::SetBackDefault([] {
        if (AppManager* manager = AppManager::Ins())
            manager->Back();
    });
}

void AppManager::Update()
{
    // Esc, a phone's back key and the pad's B are all "back".
    if (engine::Input::GetKeyDown(engine::Key::Back) || engine::Input::GetPadButtonDown(engine::PadButton::B))
        AppActions::Back().Raise();
}

void AppManager::Back()
{
    // A screen change or a dialog in the middle of a camera flight would
    // leave the camera where the next screen does not expect it.
    if (Stadium::MainCameraLoader* camera = Stadium::MainCameraLoader::Ins(); camera && camera->IsMoving())
        return;
    // A dialog takes the key first: the manager presses the close button of
    // the top-most one, if it has one, and nothing else happens.
    GUIManager* gui = GUIManager::Ins();
    if (gui && gui->IsAnyDialogActive())
        return;
    SMManager* sm = SMManager::Ins();
    if (!sm)
        return;
    const Language& lang = CurrentTexts();
    switch (sm->CSM()) {
    case SMManager::SM::Preload:
        engine::Application::Quit();
        break;
    case SMManager::SM::Home:
        // The back arrow and the back key alike: leaving the game is asked first.
        StartCoroutine(IEConfirmQuitGame());
        break;
    case SMManager::SM::Leagues:
        sm->ChangeSM(SMManager::SM::Home);
        break;
    case SMManager::SM::Teams:
        sm->ChangeSM(SMManager::SM::Leagues);
        break;
    case SMManager::SM::GKSchedule:
    case SMManager::SM::RRSchedule:
        if (sm->CanBackWithoutConfirmation)
            sm->ChangeSM(SMManager::SM::Leagues);
        else if (gui)
            gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::SaveQuit,
                                             sm->CSM() == SMManager::SM::GKSchedule ? lang.MsgDialog_QuitGKLeague
                                                                                    : lang.MsgDialog_QuitRRLeague);
        break;
    case SMManager::SM::Match:
    case SMManager::SM::Endmatch:
    case SMManager::SM::GKCustomLeague:
    case SMManager::SM::RRCustomLeague:
        break;
    }
}

engine::Task AppManager::IEConfirmQuitGame()
{
    GUIManager* gui = GUIManager::Ins();
    const std::string& question = CurrentTexts().MsgDialog_QuitGame;
    engine::Ref<ConfirmDialogLoader> dialog = gui ? gui->LoadConfirmDialog(question.empty() ? CurrentTexts().AreYouSure : question)
                                                  : nullptr;
    if (!dialog) {
        engine::Application::Quit();
        co_return;
    }
    while (dialog && !dialog->IsClosed())
        co_await engine::NextFrame{};
    if (dialog && dialog->IsConfirmed())
        engine::Application::Quit();
}

void AppManager::CreateQuickMatch()
{
    CurMatch = std::make_shared<Match>(1, std::make_shared<Team>("Germany", "GER", "EU", 7, "White", true),
                                       std::make_shared<Team>("Germany", "GER", "EU", 7, "Red", false), true);
    if (SMManager* sm = SMManager::Ins())
        sm->ChangeSM(SMManager::SM::Match);
}

void AppManager::QuitMatch()
{
    // Quitting from the pause screen: the rest of the flow runs on the game clock.
    if (_isPaused)
        Resume();
    if (CurMatch) {
        const bool userIsA = CurMatch->TeamA && CurMatch->TeamA->IsUser;
        CurMatch->GoalA = userIsA ? 0 : 3;
        CurMatch->GoalB = userIsA ? 3 : 0;
        CurMatch->IsQuit = true;
    }
    if (SMManager* sm = SMManager::Ins())
        sm->ChangeSM(SMManager::SM::Endmatch);
}

void AppManager::Restart(bool isDebugBtnEnabled)
{
    if (isDebugBtnEnabled)
        LocalData::Debug::FlagEnableDebugBtn().SetValue(true);
    Debug::Log("[Restart]", this);
    if (engine::GameObject* self = engine::GameObject::Find(OBJECT_NAME))
        engine::Destroy(self);
    engine::SceneManager::LoadScene("Preload");
}

std::string AppManager::GetAppUrl(AppMode)
{
    return GetStoreUrlFor(engine::Application::Platform());
}

std::string AppManager::GetStoreUrlFor(engine::Application::RuntimePlatform platform)
{
    std::string url;
    switch (platform) {
    case engine::Application::RuntimePlatform::Android: url = RemoteSettings::StoreUrl_Single_Android().GetString(); break;
    case engine::Application::RuntimePlatform::IOS: url = RemoteSettings::StoreUrl_Single_IOS().GetString(); break;
    case engine::Application::RuntimePlatform::Desktop: break;
    }
    // The address comes from the server: anything but a web page (a script,
    // a file, another program's scheme) is no store address.
    if (!url.empty() && !engine::Application::IsWebAddress(url)) {
        Debug::LogWarning("[GetAppUrl] The store address is not http or https; none is used", LogContext::Of<AppManager>());
        return {};
    }
    return url;
}

std::string AppManager::GetDeviceUUID(bool isShorten)
{
    std::string id = UserData::DeviceUUID().GetString();
    return isShorten ? id.substr(0, 8) : id;
}

AppManager::LoginAccount AppManager::CurLoginAccount()
{
    const bool loggedIn = !UserData::UUID().GetString().empty() || !UserData::Email().GetString().empty();
    return loggedIn ? LoginAccount::Facebook : LoginAccount::Guest;
}


void AppManager::Pause()
{
    if (_isPaused)
        return;
    Debug::Log("[Pause]", this);
    _isPaused = true;
    // A held clock is stopped already and keeps the scale it saved.
    if (!_isClockHeld) {
        _curTimeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(PAUSED_TIME_SCALE);
    }
    // The settings dialog is the pause screen: its buttons resume or quit.
    // Opening that dialog during a match pauses too: then it is already there.
    GUIManager* gui = GUIManager::Ins();
    if (!gui)
        return;
    for (SettingsDialogLoader* dialog : engine::FindObjectsOfType<SettingsDialogLoader>(true))
        if (!dialog->IsDestroying() && !dialog->IsClosed())
            return;
    gui->LoadSettingsDialog(true);
}

void AppManager::Resume()
{
    Debug::Log("[Resume]", this);
    _isPaused = false;
    if (!_isClockHeld)
        engine::Time::SetTimeScale(_curTimeScale);
}

void AppManager::HoldClock()
{
    if (_isClockHeld)
        return;
    _isClockHeld = true;
    if (!_isPaused)
        _curTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.f);
}

void AppManager::ReleaseClock()
{
    if (!_isClockHeld)
        return;
    _isClockHeld = false;
    engine::Time::SetTimeScale(_isPaused ? PAUSED_TIME_SCALE : _curTimeScale);
}

void AppManager::DoSlowMotion(float chance, float delayTime, float slowTime)
{
    _slowMotionCoroutine = StartCoroutine(IEDoSlowMotion(chance, delayTime, slowTime));
}

void AppManager::StopSlowMotion()
{
    if (_slowMotionCoroutine)
        StopCoroutine(_slowMotionCoroutine);
    _slowMotionCoroutine = {};
    SetSlowMotionScale(1.f);
}

engine::Task AppManager::IEDoSlowMotion(float chance, float delayTime, float slowTime)
{
    if (engine::Random::Value() > chance)
        co_return;
    Debug::LogTrace("[IEDoSlowMotion] Start", this);
    co_await IEWaitForRealSecondsOfPlay(delayTime);
    SetSlowMotionScale(SLOW_MOTION_TIME_SCALE);
    co_await IEWaitForRealSecondsOfPlay(slowTime);
    SetSlowMotionScale(1.f);
}

engine::Task AppManager::IEWaitForRealSecondsOfPlay(float seconds)
{
    float remaining = seconds;
    while (remaining > 0.f) {
        if (!_isClockHeld)
            remaining -= std::clamp(engine::Time::UnscaledDeltaTime(), 0.f, Legacy::LegacyCoroutineHelper::MAX_REAL_STEP);
        co_await engine::NextFrame{};
    }
}

void AppManager::SetSlowMotionScale(float scale)
{
    // While paused the clock stays stopped; the change waits for Resume().
    if (_isPaused || _isClockHeld)
        _curTimeScale = scale;
    else
        engine::Time::SetTimeScale(scale);
}

std::string_view AppManager::ApplicationVersion() noexcept { return AppConstants::APPLICATION_VERSION; }

bool AppManager::IsAppUpToDate()
{
    return IsAppUpToDate(RemoteSettings::AppVersion().GetString());
}

bool AppManager::IsAppUpToDate(std::string_view remoteVersion)
{
    return IsAppUpToDate(ApplicationVersion(), remoteVersion);
}

bool AppManager::IsAppUpToDate(std::string_view ownVersion, std::string_view remoteVersion)
{
    const LogContext ctx = LogContext::Of<AppManager>();
    if (remoteVersion.empty())
        return true;
    bool result = true;
    const auto own = ParseVersion(ownVersion);
    const auto remote = ParseVersion(remoteVersion);
    if (!own || !remote)
        Debug::LogWarning("[IsAppUpToDate] Not a version number, taken as up to date", ctx);
    else
        result = *own >= *remote;
    Debug::Log("[IsAppUpToDate] Application.version=" + std::string(ownVersion) + " remoteVersionStr="
                   + std::string(remoteVersion),
               ctx);
    Debug::Log("[IsAppUpToDate] result=" + Debug::TextOf(result), ctx);
    return result;
}

} // namespace App
