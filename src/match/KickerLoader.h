// The kicker of one kick: it stands on one of two run-up spots (drawn at
// random), wears its team's kit colour and flag, and on Shoot plays the
// run-up and kick for real balls, waits the requested game time and hands the
// ball to its own launcher. Several Shoot tasks may run at once (the real
// ball and decoys); each launches its own ball. Before an opponent kick the
// match tells it which side its body should show (ShowTell). Made by the
// stadium per kick.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/KickerControl.h"

#include <glm/vec3.hpp>

#include <string>
#include <utility>

namespace engine {
class Animator;
}

namespace App::Stadium {

class BallLauncher;
class KickerFigure;

class KickerLoader : public engine::Component, public KickerControl {
public:
    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::GameObject> fakeShadow;
        engine::Ref<KickerFigure> figure;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // Where the kicker stands (local to the stadium's holder) on the left and the right spot.
    [[nodiscard]] const glm::vec3& LeftPos() const noexcept { return _leftPos; }
    [[nodiscard]] const glm::vec3& RightPos() const noexcept { return _rightPos; }

    // Dress, as Init set it.
    engine::Color KitColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string BackFlag;
    bool IsBackNameShown = false;

    // Draws the spot, makes the launcher (through the stadium) and dresses the kicker.
    void Init(const std::string& flagSprite, engine::Color kitColor);

    void Shoot(const glm::vec3& point, BallLoader* ballLoader, bool isOppoTurn, bool isSlowMotionForced,
               float delayTime) override;
    [[nodiscard]] bool IsShot() const override { return _isShot; }
    void ShowTell(float shown) override;
    [[nodiscard]] float ShownTell() const override { return _tell; }

    // 1: the left spot; 0: the right one.
    [[nodiscard]] int IsRight() const noexcept { return _isRight; }
    [[nodiscard]] BallLauncher* Launcher() const noexcept { return _ballLauncher.Get(); }

    // `withLook` false leaves out the visible body (nothing draws it headless).
    static KickerLoader* Build(engine::GameObject* parent, bool withLook = true);

protected:
    void Update() override;

private:
    engine::Task IEShoot(glm::vec3 point, engine::Ref<BallLoader> ballLoader, float delayTime, bool isOppoTurn,
                         bool isSlowMotionForced);

    Refs _refs;
    glm::vec3 _leftPos{-1.5f, 0.0f, 0.5f}, _leftRot{0.0f, 24.0f, 0.0f};
    glm::vec3 _rightPos{1.5f, 0.0f, 0.5f}, _rightRot{0.0f, -24.0f, 0.0f};
    int _isRight = 0;
    bool _isShot = false;
    float _tell = 0.0f;
    engine::Ref<BallLauncher> _ballLauncher;
};

} // namespace App::Stadium
