#include "shell/AppManager.h"

#include "common/LegacyCoroutineHelper.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "shell/AppActions.h"
#include "shell/SMManager.h"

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
    Legacy::Singleton<Legacy::LegacyCoroutineHelper>::InitInstance();
    AppActions::SetPauseDefault([] {
        if (AppManager* manager = AppManager::Ins())
            manager->Pause();
    });
}

void AppManager::Update()
{
    if (engine::Input::GetKeyDown(engine::Key::Back))
        AppActions::Back().Raise();
}

void AppManager::Pause()
{
    if (_isPaused)
        return;
    Debug::Log("[Pause]", this);
    _isPaused = true;
    _curTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(PAUSED_TIME_SCALE);
}

void AppManager::Resume()
{
    Debug::Log("[Resume]", this);
    _isPaused = false;
    engine::Time::SetTimeScale(_curTimeScale);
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
    co_await Legacy::LegacyCoroutineHelper::IEWaitForRealSeconds(delayTime);
    SetSlowMotionScale(SLOW_MOTION_TIME_SCALE);
    co_await Legacy::LegacyCoroutineHelper::IEWaitForRealSeconds(slowTime);
    SetSlowMotionScale(1.f);
}

void AppManager::SetSlowMotionScale(float scale)
{
    // While paused the clock stays stopped; the change waits for Resume().
    if (_isPaused)
        _curTimeScale = scale;
    else
        engine::Time::SetTimeScale(scale);
}

std::string_view AppManager::ApplicationVersion() noexcept { return VANTARO_VERSION; }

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

namespace App {

void AppManager::QuitMatch()
{
    if (SMManager* flow = SMManager::Ins())
        flow->ChangeSM(SMManager::SM::Endmatch);
}

// The boot scene's start-up flow is not wired yet: the request is logged.
void AppManager::Restart(bool) { Debug::Log("[Restart]", this); }

} // namespace App
