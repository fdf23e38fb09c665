// The stadium of the match scene: it creates and clears everything that
// changes from kick to kick (goal, keeper, kicker, balls and decoys,
// launcher, hint, trajectory line) and from match to match (the crowd rows),
// turns the main light between the two playing directions, switches the net
// between solid and see-through, and passes the camera moves to the main
// camera. Single instance; it registers itself as the current stadium.
#pragma once

#include "base/Singleton.h"
#include "match/KeeperLoader.h"
#include "match/KickerLoader.h"
#include "match/StadiumServices.h"

#include <functional>
#include <optional>

namespace engine {
class Light;
class MeshRenderer;
} // namespace engine

namespace App::Stadium {

class ArcLoader;
class BallLauncher;
class StadiumScenery;

class StadiumManager final : public Legacy::Singleton<StadiumManager>, public StadiumServices {
public:
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    static inline const char* const BALL_NAME = "Ball";
    static inline const char* const FAKE_BALL_NAME = "FakeBall";
    static inline const char* const HINT_NAME = "Hint";
    static constexpr glm::vec3 PENALTY_SPOT{0.0f, 0.0f, -11.0f};

    // What Build authors, handed over once (SetRefs) before the stadium wakes.
    struct Refs {
        Prefab keeperPrefab, kickerPrefab, ballPrefab, ballLauncherPrefab, goalPostPrefab, hintPrefab, audiencePrefab,
            phoneLightPrefab, arcPrefab;
        engine::Ref<engine::Transform> keeperHolder;
        engine::Ref<engine::Transform> kickerHolder;
        engine::Ref<engine::Transform> goalPostHolder;
        engine::Ref<engine::Transform> audienceHolder_Home;
        engine::Ref<engine::Transform> audienceHolders_Away;
        engine::Ref<engine::Transform> mainLight;
        engine::Ref<StadiumScenery> scenery; // none when built without dressing
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }
    engine::MeshRenderer* NetMR = nullptr;

    // Destroys the goal and builds it again.
    void CreateGoalPost();
    void Clean() override;
    [[nodiscard]] KeeperLoader* CreateKeeper(const std::string& flagSprite) override;
    [[nodiscard]] KickerLoader* CreateKicker(const std::string& flagSprite) override;
    [[nodiscard]] BallLoader* CreateBall() override;
    [[nodiscard]] BallLoader* CreateFakeBall(const std::vector<BallLoader*>& ballLoaders) override;
    [[nodiscard]] BallLauncher* CreateBallLauncher();
    [[nodiscard]] ArcLoader* CreateArc();
    void CreateHint(const glm::vec3& point) override;
    void CreateAudiences() override;
    void DestroyAudiences() override;
    void CreatePhoneLight(engine::Transform* parent, const glm::vec3& point);
    void RotateLightToKickerDirection() override;
    void RotateLightToKeeperDirection() override;
    void SetNetTransparent(bool transparent) override;
    [[nodiscard]] engine::Task IEMoveToDefaultPos(std::optional<float> duration) override;
    [[nodiscard]] engine::Task IEMoveToKickerPos(float duration) override;
    [[nodiscard]] engine::Task IEMoveToKeeperPos(float duration) override;

    // Floodlights and a dark sky, or daylight.
    void SetNight(bool night);
    [[nodiscard]] bool IsNight() const noexcept { return _isNight; }
    // Whether this pairing plays under the floodlights (a fixed choice per pair of teams).
    [[nodiscard]] static bool IsNightMatch(const std::string& teamAId, const std::string& teamBId);

    [[nodiscard]] glm::vec3 BallStart() const;

    // The stadium with its holders, ground, goal frame and net, light and
    // crowd rows; `dressed` adds the pitch, stands and floodlights that only
    // a window shows.
    static StadiumManager* Build(bool dressed);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Refs _refs;
    bool _isNight = false;
};

} // namespace App::Stadium
