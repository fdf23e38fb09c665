/*
 * Builds the stadium's object tree and then makes the pieces of a kick on demand: goal, keeper,
 * kicker, balls, launcher, arc, hint and crowd. Build assembles it under an inactive root, stores
 * holders and template functions in Refs, and switches the root on last, because Awake already
 * uses them. The Create methods call a template with a holder as parent and return null or do
 * nothing when either is missing. Clean empties the keeper's and kicker's holders and renews the
 * goal; the crowd has its own pair of calls. SetNight and SetNetTransparent change the look of
 * what is already there.
 */
#include "match/StadiumManager.h"

#include "base/Debug.h"
#include "common/ColorPool.h"
#include "common/ResourcePool.h"
#include "common/TransformExtensions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "match/ArcLoader.h"
#include "match/AudienceLoader.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/MainCameraLoader.h"
#include "match/MatchStateLoader.h"
#include "match/PhoneLightLoader.h"
#include "match/StadiumArt.h"
#include "match/StadiumScenery.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSession.h"
#include "tournaments/Team.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace App::Stadium {

namespace {

using engine::GameObject;

// Rows on the near side only; a dressed stadium gets the same number again behind the far goal.
constexpr int STADIUM_ROWS_PER_STAND = 7;
constexpr float STADIUM_ROW_WIDTH = 37.0f;
constexpr float STADIUM_PITCH_LENGTH = 105.0f; // goal line to goal line

// Out of the physics world and the view now; deleted at the end of the frame.
void ClearHolder(engine::Transform* holder)
{
    if (!holder) return;
    // Destruction waits for the end of the frame, so without this step the old objects would still
    // collide and be drawn next to their replacements.
    for (engine::Transform* child : Legacy::TransformExtensions::GetChildren(*holder))
        child->GetGameObject().SetActive(false);
    Legacy::TransformExtensions::DestroyChildren(*holder);
}

engine::MeshRenderer* StadiumSolid(GameObject* parent, const char* name, std::shared_ptr<const engine::Mesh> mesh,
                            glm::vec3 position, glm::vec3 scale, engine::Color color)
{
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    // Each solid gets a material of its own, unlike the net, whose material is shared through the
    // pool.
    engine::Material m;
    m.color = color;
    renderer->SetMaterial(m);
    return renderer;
}

// Posts, crossbar and the net's frame at the back; the net's renderer is returned.
engine::MeshRenderer* BuildStadiumGoalFrame(GameObject* parent, Legacy::ResourcePool* pool)
{
    GameObject* goal = GameObject::Create("GoalFrame", parent);
    const float x = GoalPostLoader::POST_X, y = GoalPostLoader::CROSSBAR_Y, d = GoalPostLoader::BACK_Z;
    // The post's diameter: the unit cylinder is 1 across, so it serves directly as a scale.
    const float t = GoalPostLoader::POST_RADIUS * 2.0f;
    const engine::Color white{0.97f, 0.97f, 0.97f, 1.0f};
    // Centred at half the height and t / 2 longer than y, so the post runs from t / 4 below the
    // ground to t / 4 above the bar's axis. Its top ends inside the crossbar, whose radius is t /
    // 2.
    StadiumSolid(goal, "LeftPost", StadiumArt::UnitCylinder(), {-x, y * 0.5f, 0.0f}, {t, y + t * 0.5f, t}, white);
    StadiumSolid(goal, "RightPost", StadiumArt::UnitCylinder(), {x, y * 0.5f, 0.0f}, {t, y + t * 0.5f, t}, white);
    // The length 2x + t reaches the outer faces of both posts, not just their axes.
    engine::MeshRenderer* bar = StadiumSolid(goal, "Crossbar", StadiumArt::UnitCylinder(), {0.0f, y, 0.0f}, {t, 2.0f * x + t, t}, white);
    // The cylinder stands along y; a quarter turn about z lays it across the goal.
    bar->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The thin stanchions that hold the net up at the back.
    const engine::Color grey{0.8f, 0.8f, 0.82f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        // 0.92 y is the height of the net's back edge in StadiumArt::NetMesh, and 0.46 y is the
        // middle of that.
        StadiumSolid(goal, "BackStanchion", StadiumArt::UnitCylinder(), {side * x, y * 0.46f, d}, {0.05f, y * 0.92f, 0.05f}, grey);
        // Joins the bar at height y to the back at 0.92 y: the midpoint is 0.96 y high and half
        // the depth back, and hypot gives the sloping length.
        engine::MeshRenderer* arm = StadiumSolid(goal, "TopStanchion", StadiumArt::UnitCylinder(), {side * x, y * 0.96f, d * 0.5f},
                                          {0.05f, std::hypot(d, y * 0.08f), 0.05f}, grey);
        // 90 degrees lays the arm along z and the other 2.3 dip its back end. The angle is a
        // constant, so it has to be looked at again when the goal's height or depth changes.
        arm->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f + 2.3f), glm::vec3(1, 0, 0)));
    }
    GameObject* net = GameObject::Create("Net", goal);
    net->AddComponent<engine::MeshFilter>(StadiumArt::NetMesh(x, y, d));
    auto* renderer = net->AddComponent<engine::MeshRenderer>();
    // Shared, so the pool must already hold this material when the frame is built.
    // SetNetTransparent later swaps it for the other one.
    renderer->SetSharedMaterial(pool->DefaultGoalPostMat);
    // The frame and the solid net never move: drawn once into the static layer.
    engine::RenderComponent::SetStaticUnder(*goal);
    return renderer;
}

// The rows of one stand behind the goal: the home half on the left, the away half on the right.
engine::Transform* BuildStadiumRows(GameObject* parent, const char* name, float centerX, bool withFarStand)
{
    GameObject* holder = GameObject::Create(name, parent);
    for (int r = 0; r < STADIUM_ROWS_PER_STAND; ++r) {
        GameObject* row = GameObject::Create(("Row" + std::to_string(r + 1)).c_str(), holder);
        // Positions are the middle of a half stand: with centerX -18.5 and a width of 37 the row
        // runs from -37 to 0, and the away half continues from there.
        row->GetTransform().SetLocalPosition({centerX, StadiumScenery::RowHeight(r), StadiumScenery::RowDepth(r) - 0.35f});
        // 20 units across, as the crowd template is laid out.
        row->GetTransform().SetLocalScale({STADIUM_ROW_WIDTH / 20.0f, 1.0f, 1.0f});
    }
    // The same crowd in the stand behind the far goal, facing the pitch, where
    // the user's keeper looks; the home half again on the keeper's left. Only
    // where something draws it: a headless game's random draws stay as they were.
    for (int r = 0; withFarStand && r < STADIUM_ROWS_PER_STAND; ++r) {
        GameObject* row = GameObject::Create(("FarRow" + std::to_string(r + 1)).c_str(), holder);
        // Mirrors the near row to the other end: a row 10 m behind this goal line, at z 10, gets a
        // twin at -115. The half turn then makes it face the pitch, and x changes sign with it.
        row->GetTransform().SetLocalPosition(
            {-centerX, StadiumScenery::RowHeight(r), -STADIUM_PITCH_LENGTH - (StadiumScenery::RowDepth(r) - 0.35f)});
        row->GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
        row->GetTransform().SetLocalScale({STADIUM_ROW_WIDTH / 20.0f, 1.0f, 1.0f});
    }
    return &holder->GetTransform();
}

} // namespace

// dressed is false for a headless game: no scenery, no far stand, and keeper and kicker without
// drawn bodies. The colliders, holders and templates are made either way, so play itself does not
// depend on it.
StadiumManager* StadiumManager::Build(bool dressed)
{
    GameObject* root = GameObject::Create("Stadium");
    // Inactive until the references are set, so creation sees them.
    root->SetActive(false);

    GameObject* ground = GameObject::Create("Ground", root);
    ground->SetTag("Ground");
    // The box is 1 m thick and centred half a metre down, so its upper face lies at y 0. It covers
    // x from -30 to 30 and z from -40 to 20, the goal line included.
    ground->GetTransform().SetPosition({0.0f, -0.5f, -10.0f});
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({60.0f, 1.0f, 60.0f});
    box->SetMaterial(0.4f, 0.6f);

    auto* pool = root->AddComponent<Legacy::ResourcePool>();
    // Both materials have to exist before BuildStadiumGoalFrame runs, because it reads the default
    // one from the pool.
    pool->DefaultGoalPostMat = std::make_shared<engine::Material>(StadiumArt::DefaultNetMaterial());
    pool->TransparentGoalPostMat = std::make_shared<engine::Material>(StadiumArt::TransparentNetMaterial());

    GameObject* keeperHolder = GameObject::Create("KeeperHolder", root);
    GameObject* kickerHolder = GameObject::Create("KickerHolder", root);
    // Two metres behind the ball, away from the goal. Balls, launcher and arc hang under this
    // holder as well, so they are placed by world position and not by the holder's.
    kickerHolder->GetTransform().SetPosition(PENALTY_SPOT + glm::vec3(0.0f, 0.0f, -2.0f));
    GameObject* goalHolder = GameObject::Create("GoalPostHolder", root);

    GameObject* light = GameObject::Create("MainLight", root);
    light->AddComponent<engine::Light>();
    // The same angles as RotateLightToKickerDirection, so the stadium starts with the light for
    // the user's kick.
    light->GetTransform().SetEulerAngles({60.0f, 0.0f, 0.0f});

    engine::MeshRenderer* net = BuildStadiumGoalFrame(root, pool);
    engine::Transform* home = BuildStadiumRows(root, "AudienceHome", -STADIUM_ROW_WIDTH * 0.5f, dressed);
    engine::Transform* away = BuildStadiumRows(root, "AudienceAway", STADIUM_ROW_WIDTH * 0.5f, dressed);
    StadiumScenery* scenery = dressed ? StadiumScenery::Build(root) : nullptr;

    auto* stadium = root->AddComponent<StadiumManager>();
    stadium->NetMR = net;
    Refs parts;
    parts.keeperHolder = &keeperHolder->GetTransform();
    parts.kickerHolder = &kickerHolder->GetTransform();
    parts.goalPostHolder = &goalHolder->GetTransform();
    parts.audienceHolder_Home = home;
    parts.audienceHolders_Away = away;
    parts.mainLight = &light->GetTransform();
    parts.scenery = scenery;
    // Headless, nothing draws the players' bodies: only their colliders are made.
    parts.keeperPrefab = [dressed](GameObject* p) { return KeeperLoader::Build(p, dressed)->GetGameObject(); };
    parts.kickerPrefab = [dressed](GameObject* p) { return KickerLoader::Build(p, dressed)->GetGameObject(); };
    // Captures the stadium itself. The stadium keeps these functions in its own refs, so the
    // pointer lasts as long as they do.
    parts.ballPrefab = [stadium](GameObject* p) { return BallLoader::Build(p, stadium->BallStart())->GetGameObject(); };
    parts.ballLauncherPrefab = [stadium](GameObject* p) {
        return BallLauncher::Build(p, stadium->BallStart())->GetGameObject();
    };
    parts.goalPostPrefab = [](GameObject* p) { return GoalPostLoader::Build(p)->GetGameObject(); };
    parts.hintPrefab = [](GameObject* p) {
        GameObject* hint = GameObject::Create("Hint", p);
        hint->AddComponent<engine::MeshFilter>(StadiumArt::UnitQuad());
        auto* r = hint->AddComponent<engine::MeshRenderer>();
        engine::Material m;
        m.texture = StadiumArt::HintRing();
        m.color = engine::Color{1.0f, 0.85f, 0.1f, 0.95f};
        m.blend = engine::BlendMode::Transparent;
        m.lit = false;
        m.doubleSided = true;
        // Above the default order, so the ring is sorted over other transparent things such as the
        // net.
        m.sortingOrder = 10;
        r->SetMaterial(m);
        // Stays hidden until CreateHint has placed and scaled it; otherwise it could show at the
        // aim area's own origin and size.
        r->SetEnabled(false);
        return hint;
    };
    parts.audiencePrefab = [](GameObject* p) { return AudienceLoader::Build(p)->GetGameObject(); };
    parts.phoneLightPrefab = [](GameObject* p) { return PhoneLightLoader::Build(p)->GetGameObject(); };
    parts.arcPrefab = [](GameObject* p) {
        GameObject* arc = GameObject::Create("Arc", p);
        auto* line = arc->AddComponent<engine::LineRenderer>();
        // Points are relative to the arc object, which CreateArc moves to the ball's start.
        line->useWorldSpace = false;
        line->startWidth = 0.09f;
        line->endWidth = 0.04f;
        line->startColor = engine::Color{1.0f, 0.95f, 0.35f, 0.85f};
        line->endColor = engine::Color{1.0f, 0.8f, 0.2f, 0.25f};
        auto* loader = arc->AddComponent<ArcLoader>();
        loader->SetRefs({.lineRenderer = line});
        return arc;
    };
    // The refs have to be in place before the root is switched on, as Awake builds the goal from
    // them.
    stadium->SetRefs(std::move(parts));
    root->SetActive(true);
    return stadium;
}

void StadiumManager::Awake()
{
    // Registered first, so that whatever the goal looks up while it is being made already finds
    // this stadium.
    StadiumServices::SetCurrent(this);
    CreateGoalPost();
    // Starts as a day match; CreateAudiences decides again once the teams are known. Without
    // scenery the light keeps the defaults it was built with.
    if (_refs.scenery) SetNight(false);
}

void StadiumManager::OnDestroy()
{
    // A newer stadium may have registered before this one is destroyed. Clearing without the check
    // would wipe out the newer entry.
    if (StadiumServices::Current() == this) StadiumServices::SetCurrent(nullptr);
}

// Raised by one radius, so the ball rests on the spot instead of sitting halfway in the ground.
glm::vec3 StadiumManager::BallStart() const { return PENALTY_SPOT + glm::vec3(0.0f, BallLoader::RADIUS, 0.0f); }

void StadiumManager::CreateGoalPost()
{
    // The old goal goes first, so calling this again replaces it and never leaves two active ones.
    ClearHolder(_refs.goalPostHolder.Get());
    if (_refs.goalPostHolder && _refs.goalPostPrefab) _refs.goalPostPrefab(&_refs.goalPostHolder->GetGameObject());
}

void StadiumManager::Clean()
{
    ClearHolder(_refs.keeperHolder.Get());
    // This holder also takes the balls, launcher and arcs, so one call removes everything
    // belonging to the last kick. The crowd is not touched.
    ClearHolder(_refs.kickerHolder.Get());
    CreateGoalPost();
}

KeeperLoader* StadiumManager::CreateKeeper(const std::string& flagSprite)
{
    // Missing references return null quietly; a template that yields no KeeperLoader is logged as
    // an error below.
    if (!_refs.keeperHolder || !_refs.keeperPrefab) return nullptr;
    GameObject* root = _refs.keeperPrefab(&_refs.keeperHolder->GetGameObject());
    KeeperLoader* keeper = root ? root->GetComponent<KeeperLoader>() : nullptr;
    if (!keeper) {
        Debug::LogError("[CreateKeeper] The keeper template has no keeper", this);
        return nullptr;
    }
    // The user keeps goal in the user's kit; otherwise the opponent's keeper stands there.
    MatchStateLoader* match = MatchStateLoader::Ins();
    // State::Keeper means that the user is in goal. Without a match state the keeper counts as the
    // opponent's.
    const bool isUserKeeping = match && match->CSM() == MatchStateLoader::State::Keeper;
    // White remains when there is no session, no current match or no team.
    glm::vec4 color(1.0f);
    if (MatchSession* app = MatchSession::Find(); app && app->CurMatch)
        if (TeamPtr team = isUserKeeping ? app->CurMatch->GetUserTeam() : app->CurMatch->GetOppoTeam()) color = team->MyColor;
    // Alpha is forced to 1, so a team colour with a lower one cannot make the kit see-through.
    keeper->Init(flagSprite, isUserKeeping, engine::Color{color.r, color.g, color.b, 1.0f});
    return keeper;
}

KickerLoader* StadiumManager::CreateKicker(const std::string& flagSprite)
{
    if (!_refs.kickerHolder || !_refs.kickerPrefab) return nullptr;
    GameObject* root = _refs.kickerPrefab(&_refs.kickerHolder->GetGameObject());
    KickerLoader* kicker = root ? root->GetComponent<KickerLoader>() : nullptr;
    if (!kicker) {
        Debug::LogError("[CreateKicker] The kicker template has no kicker", this);
        return nullptr;
    }
    MatchStateLoader* match = MatchStateLoader::Ins();
    // The same state as in CreateKeeper read from the other side: while the user keeps goal, the
    // opponent kicks. The two methods must stay opposite, or both players would wear one team's
    // colour.
    const bool isOppoKicking = match && match->CSM() == MatchStateLoader::State::Keeper;
    glm::vec4 color(1.0f);
    if (MatchSession* app = MatchSession::Find(); app && app->CurMatch)
        if (TeamPtr team = isOppoKicking ? app->CurMatch->GetOppoTeam() : app->CurMatch->GetUserTeam()) color = team->MyColor;
    kicker->Init(flagSprite, engine::Color{color.r, color.g, color.b, 1.0f});
    return kicker;
}

BallLoader* StadiumManager::CreateBall()
{
    // The kicker's holder is the parent, so Clean removes the ball together with the kicker.
    if (!_refs.kickerHolder || !_refs.ballPrefab) return nullptr;
    GameObject* root = _refs.ballPrefab(&_refs.kickerHolder->GetGameObject());
    if (!root) return nullptr;
    root->SetName(BALL_NAME);
    return root->GetComponent<BallLoader>();
}

BallLoader* StadiumManager::CreateFakeBall(const std::vector<BallLoader*>& ballLoaders)
{
    // Made as a normal ball first, so the name set by CreateBall has to be replaced afterwards.
    BallLoader* decoy = CreateBall();
    if (!decoy) return nullptr;
    decoy->GetGameObject()->SetName(FAKE_BALL_NAME);
    decoy->SetIsFake();
    // Decoy and real ball start at the same point, and their overlapping spheres would push each
    // other apart. Only the balls passed in are exempt, so the caller must list each one already
    // in play; null entries are skipped.
    for (BallLoader* other : ballLoaders)
        if (other && other->MySphereCollider && decoy->MySphereCollider)
            engine::Physics::IgnoreCollision(*decoy->MySphereCollider, *other->MySphereCollider);
    return decoy;
}

BallLauncher* StadiumManager::CreateBallLauncher()
{
    if (!_refs.kickerHolder || !_refs.ballLauncherPrefab) return nullptr;
    GameObject* root = _refs.ballLauncherPrefab(&_refs.kickerHolder->GetGameObject());
    BallLauncher* launcher = root ? root->GetComponent<BallLauncher>() : nullptr;
    // The launcher asks for arcs through this callback and need not know the stadium's holders. It
    // captures this, which works because the launcher hangs under the stadium.
    if (launcher) launcher->CreateArc = [this] { return CreateArc(); };
    return launcher;
}

ArcLoader* StadiumManager::CreateArc()
{
    if (!_refs.kickerHolder || !_refs.arcPrefab) return nullptr;
    GameObject* root = _refs.arcPrefab(&_refs.kickerHolder->GetGameObject());
    if (!root) return nullptr;
    // A world position, because the holder stands two metres behind the spot.
    root->GetTransform().SetPosition(BallStart());
    return root->GetComponent<ArcLoader>();
}

void StadiumManager::CreateHint(const glm::vec3& point)
{
    GoalPostLoader* goal = GoalPostLoader::Ins();
    if (!goal || !goal->AimArea || !_refs.hintPrefab) {
        Debug::LogError("[CreateHint] There is no aim area", this);
        return;
    }
    // Parented to the aim area, so the hint inherits its scale, which the lines below have to
    // cancel.
    GameObject* hint = _refs.hintPrefab(&goal->AimArea->GetGameObject());
    if (!hint) return;
    hint->SetName(HINT_NAME);
    engine::Transform& t = hint->GetTransform();
    t.SetPosition(point);
    // Facing the keeper's camera behind the goal, the same size whatever the aim box's scale.
    t.SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 s = goal->AimArea->LossyScale();
    constexpr float size = 0.6f;
    // Dividing by the parent's world scale leaves 0.6 m: under a scale of 7.5 the local value is
    // 0.08, and 0.08 * 7.5 is 0.6. The lower bound avoids dividing by zero for a flat area, and
    // abs keeps a mirrored one from flipping the ring.
    t.SetLocalScale({size / std::max(std::abs(s.x), 1e-3f), size / std::max(std::abs(s.y), 1e-3f), 1.0f});
    if (auto* r = hint->GetComponent<engine::MeshRenderer>()) r->SetEnabled(true);
}

void StadiumManager::CreateAudiences()
{
    // Day or night is settled here, where both teams are known. If one is missing, the setting in
    // force stays.
    if (MatchSession* app = MatchSession::Find(); app && app->CurMatch && app->CurMatch->TeamA && app->CurMatch->TeamB && _refs.scenery)
        SetNight(IsNightMatch(app->CurMatch->TeamA->Id, app->CurMatch->TeamB->Id));
    // Fills every row but clears none, so a second call needs DestroyAudiences in between or the
    // crowds double up.
    for (auto [holder, isHome] : {std::pair{_refs.audienceHolder_Home.Get(), true}, std::pair{_refs.audienceHolders_Away.Get(), false}}) {
        if (!holder || !_refs.audiencePrefab) continue;
        int rowIndex = 1;
        for (engine::Transform* row : Legacy::TransformExtensions::GetChildren(*holder)) {
            GameObject* object = _refs.audiencePrefab(&row->GetGameObject());
            if (AudienceLoader* audience = object ? object->GetComponent<AudienceLoader>() : nullptr)
                audience->Init(isHome, rowIndex);
            // Behind the goal, under all play; its frames change five times a second.
            if (object) engine::RenderComponent::SetStaticUnder(*object);
            // Counted even when a row got no crowd, so the number given to Init always matches the
            // row's place in the stand.
            ++rowIndex;
        }
    }
}

void StadiumManager::DestroyAudiences()
{
    for (engine::Transform* holder : {_refs.audienceHolder_Home.Get(), _refs.audienceHolders_Away.Get()}) {
        if (!holder) continue;
        // Empties each row but keeps the row objects with their positions, ready for the next
        // CreateAudiences.
        for (engine::Transform* row : Legacy::TransformExtensions::GetChildren(*holder)) ClearHolder(row);
    }
}

void StadiumManager::CreatePhoneLight(engine::Transform* parent, const glm::vec3& point)
{
    if (!parent || !_refs.phoneLightPrefab) return;
    GameObject* light = _refs.phoneLightPrefab(&parent->GetGameObject());
    // The point is local to the given parent, unlike the positions used for arcs and hints.
    if (light) light->GetTransform().SetLocalPosition(point);
}

void StadiumManager::RotateLightToKickerDirection()
{
    if (_refs.mainLight) _refs.mainLight->SetEulerAngles({60.0f, 0.0f, 0.0f});
}

void StadiumManager::RotateLightToKeeperDirection()
{
    // 60 and 120 degrees lie equally far from straight down, so the light keeps its height and
    // comes from the opposite end of the pitch.
    if (_refs.mainLight) _refs.mainLight->SetEulerAngles({120.0f, 0.0f, 0.0f});
}

void StadiumManager::SetNetTransparent(bool transparent)
{
    Legacy::ResourcePool* pool = Legacy::ResourcePool::Ins();
    if (!NetMR || !pool) return;
    // Swaps between the two pooled materials and creates none, so it can be called for every kick.
    // Without a net or a pool nothing changes.
    NetMR->SetSharedMaterial(transparent ? pool->TransparentGoalPostMat : pool->DefaultGoalPostMat);
    // A see-through net is seen with the play behind it, so it cannot lie
    // under the moving things in the static layer.
    NetMR->isStatic = !transparent;
}

engine::Task StadiumManager::IEMoveToDefaultPos(std::optional<float> duration)
{
    // Without a camera, as in a game with no view, the task ends at once and the awaiting code
    // carries on. An empty duration is passed on for the camera to interpret.
    if (MainCameraLoader* camera = MainCameraLoader::Ins()) co_await camera->IEMoveToDefaultPos(duration);
}

engine::Task StadiumManager::IEMoveToKickerPos(float duration)
{
    if (MainCameraLoader* camera = MainCameraLoader::Ins()) co_await camera->IEMoveToKickerPos(duration);
}

engine::Task StadiumManager::IEMoveToKeeperPos(float duration)
{
    if (MainCameraLoader* camera = MainCameraLoader::Ins()) co_await camera->IEMoveToKeeperPos(duration);
}

// A fixed FNV-1a hash of both ids, so a pairing gets the same sky on every run, which std::hash
// would not promise. The order of the teams counts. Bit 7 decides: ids "a" and "b" end in the byte
// 0xCA, where it is set, so night; "a" and "c" end in 0x5D, so day.
bool StadiumManager::IsNightMatch(const std::string& teamAId, const std::string& teamBId)
{
    uint32_t h = 2166136261U;
    for (const std::string* id : {&teamAId, &teamBId})
        for (char c : *id) h = (h ^ uint8_t(c)) * 16777619U;
    return (h >> 7) % 2 == 1;
}

void StadiumManager::SetNight(bool night)
{
    _isNight = night;
    if (_refs.scenery) _refs.scenery->SetNight(night);
    // Scenery, light and camera are each optional, so a missing one leaves the others to change.
    if (engine::Light* light = _refs.mainLight ? _refs.mainLight->GetGameObject().GetComponent<engine::Light>() : nullptr) {
        // Floodlights are whiter and a little weaker than the sun; the stands around keep the night dark.
        light->color = night ? engine::Color{0.92f, 0.95f, 1.0f, 1.0f} : engine::Color{1.0f, 0.97f, 0.9f, 1.0f};
        light->intensity = night ? 0.85f : 1.0f;
        light->ambientColor = night ? engine::Color{0.3f, 0.32f, 0.38f, 1.0f} : engine::Color{0.47f, 0.47f, 0.5f, 1.0f};
    }
    // The sky belongs to the camera. If there is none yet when Awake calls this, the sky colours
    // wait for the next SetNight.
    if (MainCameraLoader* camera = MainCameraLoader::Ins(); camera && camera->MainCamera) {
        const glm::vec4 top = night ? ColorPool::Ins().Sky_Night : ColorPool::Ins().Sky_Normal;
        // The horizon is lighter than the top in both cases; its values live here, while the top
        // comes from the colour pool.
        const glm::vec4 horizon = night ? glm::vec4(0.16f, 0.19f, 0.34f, 1.0f) : glm::vec4(0.82f, 0.89f, 0.97f, 1.0f);
        camera->MainCamera->backgroundColor = engine::Color{top.r, top.g, top.b, 1.0f};
        camera->MainCamera->horizonColor = engine::Color{horizon.r, horizon.g, horizon.b, 1.0f};
    }
}

} // namespace App::Stadium
