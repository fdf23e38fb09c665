/*
 * Builds and clears the objects of one kick. They hang under a "Kick" root, so Clean can throw
 * away a whole kick by dropping that one object and starting another with a new goal. The Create
 * methods fetch the root through Root, which makes one when there is none; keeper and kicker are
 * also remembered for the getters. The ground stays outside the root and lasts from kick to kick.
 * Flags, light and camera views are only noted as values here.
 */
#include "match/BasicStadium.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "match/ArcLoader.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/SimpleKeeper.h"
#include "match/SimpleKicker.h"

namespace App::Stadium {

BasicStadium* BasicStadium::Build()
{
    engine::GameObject* object = engine::GameObject::Create("Stadium");
    engine::GameObject* ground = engine::GameObject::Create("Ground", object);
    ground->SetTag("Ground");
    // Half the box's height of 1 below zero, so its top is at y = 0; in z it reaches from -40 to
    // 20.
    ground->GetTransform().SetPosition({0.0f, -0.5f, -10.0f});
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({60.0f, 1.0f, 60.0f});
    box->SetMaterial(0.4f, 0.6f);
    auto* stadium = object->AddComponent<BasicStadium>();
    stadium->Clean();
    return stadium;
}

void BasicStadium::Awake() { StadiumServices::SetCurrent(this); }

void BasicStadium::OnDestroy()
{
    // A newer stadium may have registered since; its entry must stay.
    if (StadiumServices::Current() == this) StadiumServices::SetCurrent(nullptr);
}

glm::vec3 BasicStadium::BallStart() const { return PENALTY_SPOT + glm::vec3(0.0f, BallLoader::RADIUS, 0.0f); }

engine::GameObject* BasicStadium::Root()
{
    if (!_kickRoot) Clean();
    return _kickRoot.Get();
}

void BasicStadium::Clean()
{
    if (engine::GameObject* old = _kickRoot.Get()) {
        // Out of the physics world now; deleted at the end of the frame.
        old->SetActive(false);
        engine::Destroy(old);
    }
    engine::GameObject* root = engine::GameObject::Create("Kick", GetGameObject());
    _kickRoot = root;
    _goal = GoalPostLoader::Build(root);
    _keeper = nullptr;
    _kicker = nullptr;
    _hasHint = false;
}

BallLoader* BasicStadium::CreateBall() { return BallLoader::Build(Root(), BallStart()); }

BallLoader* BasicStadium::CreateFakeBall(const std::vector<BallLoader*>& ballLoaders)
{
    BallLoader* decoy = BallLoader::Build(Root(), BallStart());
    decoy->GetGameObject()->SetName("FakeBall");
    decoy->SetIsFake();
    // The balls start at the same point, so without this the overlapping spheres would push each
    // other apart. It covers only the balls passed in, and needs the collider pointer that the
    // decoy's Awake sets.
    for (BallLoader* other : ballLoaders)
        if (other && other->MySphereCollider)
            engine::Physics::IgnoreCollision(*decoy->MySphereCollider, *other->MySphereCollider);
    return decoy;
}

KeeperControl* BasicStadium::CreateKeeper(const std::string& flagPath)
{
    KeeperFlag = flagPath;
    SimpleKeeper* keeper = SimpleKeeper::Build(Root());
    _keeper = keeper;
    return keeper;
}

KickerControl* BasicStadium::CreateKicker(const std::string& flagPath)
{
    KickerFlag = flagPath;
    engine::GameObject* object = engine::GameObject::Create("Kicker", Root());
    object->GetTransform().SetPosition(PENALTY_SPOT + glm::vec3(-0.6f, 0.0f, -1.2f));
    auto* kicker = object->AddComponent<SimpleKicker>();
    kicker->Launcher = BallLauncher::Build(object, BallStart());
    // Captures this, so the stadium must outlive the launcher. Root is asked at each shot, which
    // puts the line into the current kick, and the next Clean removes it.
    kicker->Launcher->CreateArc = [this]() -> ArcLoader* {
        engine::GameObject* arc = engine::GameObject::Create("Arc", Root());
        arc->GetTransform().SetPosition(BallStart());
        return arc->AddComponent<ArcLoader>();
    };
    _kicker = kicker;
    return kicker;
}

void BasicStadium::CreateHint(const glm::vec3& point)
{
    _hint = point;
    _hasHint = true;
    engine::GameObject* hint = engine::GameObject::Create("Hint", Root());
    hint->GetTransform().SetPosition(point);
}

// No camera to move here: the view is set at once.
engine::Task BasicStadium::IEMoveToKickerPos(float /*duration*/)
{
    CameraView = View::Kicker;
    co_return;
}

engine::Task BasicStadium::IEMoveToKeeperPos(float /*duration*/)
{
    CameraView = View::Keeper;
    co_return;
}

} // namespace App::Stadium
