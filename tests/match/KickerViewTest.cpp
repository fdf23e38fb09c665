// The user's own kick seen through the kicker view with the kicker in kit:
// from the launch until the result, the ball is never hidden behind a solid
// part of the kicker for longer than a tenth of a second. Hidden means the
// camera's ray through the ball's screen point meets a triangle of the
// kicker's drawn meshes before the ball; a part drawn at half opacity or less
// hides nothing.
#include "RealStadiumFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponent.h"
#include "engine/time/Time.h"
#include "match/KickerFigure.h"
#include "match/KickerLoader.h"
#include "match/MainCameraLoader.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>

namespace {

using App::MatchStateLoader;

constexpr glm::vec2 kCanvas{1080.0f, 1920.0f};

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root)
{
    for (const engine::Transform* t = &object->GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == root) return true;
    return false;
}

// Distance along the ray to the triangle, if it is met in front (Moller-Trumbore).
std::optional<float> RayTriangle(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-9f) return std::nullopt;
    const glm::vec3 s = o - a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(e2, q) / det;
    return t > 0.0f ? std::optional<float>(t) : std::nullopt;
}

// Whether a solid-looking mesh of the kicker lies between the camera and the ball's centre.
bool BallHiddenByKicker(const engine::Camera& camera, const engine::GameObject* kicker, glm::vec3 ball)
{
    const engine::CameraView view = camera.View(kCanvas);
    const std::optional<glm::vec2> screen = view.WorldToScreen(ball, kCanvas);
    if (!screen) return false;
    const engine::CameraView::Ray ray = view.ScreenPointToRay(*screen, kCanvas);
    const float ballDistance = glm::dot(ball - ray.origin, ray.direction);
    engine::RenderQueue queue;
    for (engine::RenderComponent* r : engine::RenderComponent::Enabled())
        if (dynamic_cast<engine::MeshRenderer*>(r) && IsUnder(r->GetGameObject(), kicker)) r->Draw(queue);
    for (const engine::MeshItem& item : queue.meshes) {
        if (item.material.color.a <= 0.5f) continue;
        const auto& v = item.mesh->Vertices();
        const auto& idx = item.mesh->Indices();
        auto world = [&](uint32_t i) { return glm::vec3(item.model * glm::vec4(v[i].position, 1.0f)); };
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            const auto t = RayTriangle(ray.origin, ray.direction, world(idx[i]), world(idx[i + 1]), world(idx[i + 2]));
            if (t && *t < ballDistance - 0.12f) return true; // nearer than the ball's front
        }
    }
    return false;
}

class KickerView : public match_test::RealStadiumFixture {
protected:
    void BeginDressed()
    {
        camera = App::Stadium::MainCameraLoader::Build();
        stadium = App::Stadium::StadiumManager::Build(true);
        loader = MatchStateLoader::Build();
        game.RunFrames(1);
        App::AppActions::StartMatch().Raise();
    }

    App::Stadium::MainCameraLoader* camera = nullptr;
};

TEST_F(KickerView, TheKickerNeverHidesTheBallFromLaunchToResult)
{
    struct Case {
        const char* name;
        glm::vec3 target;
    };
    const Case cases[] = {
        {"top left", {-2.7f, 1.95f, 0.0f}}, {"top right", {2.7f, 1.95f, 0.0f}}, {"low left", {-3.0f, 0.4f, 0.0f}},
        {"centre", {0.0f, 1.2f, 0.0f}},
    };
    BeginDressed();
    std::set<int> spots;
    int shotAfter = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next kick of the user's.
        ASSERT_TRUE(game.RunUntil(
            [&] {
                auto* ball = loader->CurBall();
                return loader->CSM() == MatchStateLoader::State::Shooter && whistles > shotAfter && ball && !ball->IsShot()
                    && !ball->IsDecided() && loader->Kicker() && !loader->Kicker()->IsShot();
            },
            120.0));
        camera->GetTransform().SetPosition(camera->GetViews().kickerPos);
        camera->GetTransform().SetEulerAngles(camera->GetViews().kickerRot);
        camera->MainCamera->fieldOfView = camera->KickerFovFor(kCanvas.x / kCanvas.y);
        shotAfter = whistles;
        auto* kicker = dynamic_cast<App::Stadium::KickerLoader*>(loader->Kicker());
        ASSERT_NE(kicker, nullptr);
        ASSERT_TRUE(kicker->GetRefs().figure->Look().IsBuilt());
        spots.insert(kicker->IsRight());
        engine::Ref<engine::GameObject> kickerObject(kicker->GetGameObject());
        App::Stadium::BallLoader* ball = loader->CurBall();
        engine::Ref<engine::GameObject> ballObject(ball->GetGameObject());
        loader->ShootByUser(c.target);
        ASSERT_TRUE(game.RunUntil([&] { return !kickerObject || kicker->IsShot(); }, 10.0));
        double hiddenSince = -1.0, longest = 0.0;
        int frames = 0, hiddenFrames = 0;
        const double end = engine::Time::TimeSinceStart() + 6.0;
        while (kickerObject && ballObject && !ballObject->GetComponent<App::Stadium::BallLoader>()->IsDecided()
               && engine::Time::TimeSinceStart() < end) {
            const double now = engine::Time::TimeSinceStart();
            ++frames;
            if (BallHiddenByKicker(*camera->MainCamera, kickerObject.Get(), ballObject->GetTransform().Position())) {
                ++hiddenFrames;
                if (hiddenSince < 0.0) hiddenSince = now;
                longest = std::max(longest, now - hiddenSince);
            } else {
                hiddenSince = -1.0;
            }
            game.RunFrames(1);
        }
        EXPECT_GT(frames, 5);
        EXPECT_LE(longest, 0.1) << hiddenFrames << " of " << frames << " frames hidden";
    }
    EXPECT_EQ(spots.size(), 2u) << "both run-up spots";
}

} // namespace
