// What the "Preload" and "Stadium" scenes hold.
#include "shell/GameScenes.h"

#include "common/CurrentTexts.h"
#include "common/LanguageManager.h"
#include "common/TemplatePool.h"
#include "engine/render/Camera.h"
#include "engine/display/Display.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "match/AudioManager.h"
#include "match/MainCameraLoader.h"
#include "match/MatchInfoLoader.h"
#include "match/MatchStateLoader.h"
#include "match/StadiumManager.h"
#include "match/YellingTextEffectLoader.h"
#include "online/CommManager.h"
#include "online/FBWrapper.h"
#include "online/LocalNotificationWrapper.h"
#include "screens/GKScheduleSMLoader.h"
#include "screens/GUIManagerTemplate.h"
#include "screens/HomeSMLoader.h"
#include "screens/LeaguesSMLoader.h"
#include "screens/PreloadSMLoader.h"
#include "screens/RRScheduleSMLoader.h"
#include "screens/TeamsSMLoader.h"
#include "shell/AppManager.h"
#include "shell/FlowTouchInputHost.h"
#include "shell/KeyControlLoader.h"
#include "shell/LocalDataMatchPrefs.h"
#include "shell/SMManager.h"
#include "shell/ScreenMatchFlow.h"
#include "shell/TouchSurface.h"
#include "tournaments/GKManager.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"

namespace App {
namespace {

template <class T>
engine::GameObject* ManagerObject(const char* name, engine::GameObject* parent = nullptr)
{
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<T>();
    return go;
}

// The online managers live for the whole run: a restart of the game loads
// this scene again and finds them still there (their loops keep running).
template <class T>
void PersistentManager(const char* name)
{
    if (T* existing = T::Ins(); existing && !existing->IsDestroying())
        return;
    engine::DontDestroyOnLoad(ManagerObject<T>(name));
}

// A result word ("EffectText_Goal") in the current language; the key where the
// language has no text for it.
std::string EffectWord(const std::string& key)
{
    for (const Language::Property& property : Language::Properties())
        if (property.name == key) {
            const std::string& text = CurrentTexts().*property.text;
            return text.empty() ? key : text;
        }
    return key;
}

} // namespace

bool GameScenes::IsHomeScreenShown()
{
    const SMManager* flow = SMManager::Ins();
    return flow && flow->CSM() == SMManager::SM::Home;
}

void GameScenes::Register()
{
    engine::SceneManager::Register(PRELOAD, &BuildPreload);
    engine::SceneManager::Register(STADIUM, &BuildStadium);
}

void GameScenes::BuildPreload()
{
    ManagerObject<AppManager>(AppManager::OBJECT_NAME);
}

void GameScenes::BuildStadium()
{
    MatchFlow::Install(std::make_shared<ScreenMatchFlow>());
    MatchPrefs::Install(std::make_shared<LocalDataMatchPrefs>());

    engine::GameObject* pools = engine::GameObject::Create("TemplatePool");
    pools->AddComponent<Legacy::TemplatePool>()->MatchInfo = &MatchInfoLoader::CreateTemplate;

    ManagerObject<LanguageManager>("LanguageManager");
    PersistentManager<CommManager>("CommManager");
    CommManager::SetHomeScreenQuery(&GameScenes::IsHomeScreenShown);
    PersistentManager<FBWrapper>("FBWrapper");
    PersistentManager<LocalNotificationWrapper>("LocalNotificationWrapper");

    engine::GameObject* mode = engine::GameObject::Create("ModeManager");
    mode->AddComponent<Single::ModeManager>()->SetManagerPrefabs(
        [](engine::GameObject* parent) { return ManagerObject<Single::GKManager>("GKManager", parent); },
        [](engine::GameObject* parent) { return ManagerObject<Single::RRManager>("RRManager", parent); });

    // The pitch, stands and floodlights only where something draws them.
    engine::Display* display = engine::Display::Current();
    const bool dressed = display && !display->GetRenderer().IsHeadless();
    Stadium::MainCameraLoader* camera = Stadium::MainCameraLoader::Build();
    // On a portrait screen the kicker's view tilts down a little more, so the
    // ball on the spot stays in sight below the goal.
    Stadium::MainCameraLoader::Views views = camera->GetViews();
    views.kickerRot = {10.0f, 0.0f, 0.0f};
    views.kickerFOV = 52.0f;
    // The user's keeper is seen from close behind the net: the kicker and the
    // ball fill a fair part of the screen, the far stand shows above them, the
    // keeper below the bar, and the line to the ball passes over both.
    views.keeperPos = {0.0f, 3.5f, 3.0f};
    views.keeperRot = {13.0f, 180.0f, 0.0f};
    views.keeperFOV = 48.0f;
    camera->SetViews(std::move(views));
    // The menus look over the stadium from the default view, where every match ends.
    camera->GetTransform().SetEulerAngles(camera->GetViews().defaultRot);
    if (camera->MainCamera) camera->MainCamera->fieldOfView = camera->GetViews().defaultFOV;
    Stadium::StadiumManager::Build(dressed);
    AudioManager::CreateIn(engine::GameObject::Create("AudioManager"));

    GUIManagerTemplate::Create();
    YellingTextEffectLoader::SetTextSource(&EffectWord);

    // The screens live on their own canvas under the overlay; the flow starts
    // when the manager wakes, so its templates are set first.
    engine::GameObject* canvas = engine::GameObject::CreateUI("Screens");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* flow = engine::GameObject::CreateUI("SMManager", canvas);
    flow->GetRectTransform()->StretchToParent();
    flow->SetActive(false);
    SMManager::Refs screens;
    screens.preloadSMPrefab = &PreloadSMLoader::CreateTemplate;
    screens.homeSMPrefab = &HomeSMLoader::CreateTemplate;
    screens.leaguesSMPrefab = &LeaguesSMLoader::CreateTemplate;
    screens.teamsSMPrefab = &TeamsSMLoader::CreateTemplate;
    screens.gkScheduleSMPrefab = &GKScheduleSMLoader::CreateTemplate;
    // The two screens that take gestures get a touch surface.
    screens.rrScheduleSMPrefab = [](engine::GameObject* parent) {
        engine::GameObject* screen = RRScheduleSMLoader::CreateTemplate(parent);
        TouchSurface::AddTo(screen, false);
        return screen;
    };
    screens.matchStatePrefab = [](engine::GameObject* parent) {
        MatchStateLoader* match = MatchStateLoader::Build(parent);
        if (!match)
            return static_cast<engine::GameObject*>(nullptr);
        TouchSurface::AddTo(match->GetGameObject(), true);
        return match->GetGameObject();
    };
    flow->AddComponent<SMManager>()->SetRefs(std::move(screens));
    flow->AddComponent<FlowTouchInputHost>();
    flow->AddComponent<KeyControlLoader>();
    flow->SetActive(true);
}

} // namespace App
