// The goalkeeper of one kick. It follows one ball (real or decoy): while that
// ball flies it side-steps towards the predicted target, feeds the dive
// blend, starts a dive at a moment set by its level, slides sideways during
// the dive and reaches for the target with both hands. Its skill row (how
// late it dives, how fast it steps, how far it flies, how often it guesses
// wrong) comes from the level table; the user's keeper has a row of its own.
// Made and destroyed by the stadium per kick.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimatorParam.h"
#include "engine/core/Color.h"
#include "engine/core/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/BallLoader.h"
#include "match/KeeperControl.h"
#include "match/KeeperFigure.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
}

namespace App::Stadium {

// One row of the skill table (KeeperControl already uses the name Level for the level number).
struct KeeperLevel {
    int Id = 7;
    float DelayFactor = 1.0f;             // share of the dive's length used as the trigger window
    float MoveSpeed = 3.0f;               // side-step speed factor
    float FlyDistance = 2.1f;             // extra sideways travel of a dive
    float FalsePredictionPercent = 0.0f;  // chance of a wrong guess per launched ball
    float SwerveRead = 0.0f;              // share of a curling ball's swerve foreseen (0: read along its launch)
};

class KeeperLoader : public engine::Component, public KeeperControl {
public:

    // The keeper's plane (just in front of the goal line).
    static constexpr float PLANE_Z = -0.3f;

    KeeperLoader();

    // What Build authors, handed over once (SetRefs).
    struct Refs {
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::Animator> cloneAnimator;
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::GameObject> fakeShadow;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // Dress: kit colour, flags (front hidden when the user keeps goal), back name always hidden.
    engine::Color KitColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string FrontFlag, BackFlag;
    bool IsFrontFlagShown = true;
    bool IsBackNameShown = false;

    // Whether the debug switch that removes wrong guesses is on (reads the local settings by default).
    static std::function<bool()> IsKeeperNeverStupid;

    void Init(const std::string& flagSprite, bool isUserKeeping, engine::Color kitColor);

    void SetLevel(int levelId) override;
    [[nodiscard]] int Level() const override { return _curLevel.Id; }
    [[nodiscard]] const KeeperLevel& CurLevel() const noexcept { return _curLevel; }
    void SetMyBallLoader(BallLoader* ball) override { _ball = ball; }
    [[nodiscard]] BallLoader* MyBallLoader() const override { return _ball.Get(); }

    [[nodiscard]] bool CanPredictWrongDirection() const;

    // Read by tests and the figure.
    [[nodiscard]] float Direction() const noexcept { return _direction; }
    [[nodiscard]] float Distance() const noexcept { return _distance; }
    [[nodiscard]] float Height() const noexcept { return _height; }
    [[nodiscard]] bool IsSaved() const noexcept { return _isSaved; }
    [[nodiscard]] bool IsBallTouched() const noexcept { return _isBallTouched; }
    [[nodiscard]] float HitWeight() const noexcept { return _hitWeight; }
    [[nodiscard]] float StartX() const noexcept { return _startX; }
    [[nodiscard]] float EndX() const noexcept { return _endX; }

    void OnHitPost() { _isBallTouched = false; }
    void OnHitGK() { _isBallTouched = true; }

    // A keeper with its animator, clone, target, figure and shadow under
    // `parent`; `withLook` false leaves out the visible body (nothing draws it headless).
    static KeeperLoader* Build(engine::GameObject* parent, bool withLook = true);

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void MoveAndThink();
    void OnAnimatorMove(engine::Animator& animator);
    void OnAnimatorIK(engine::Animator& animator);
    [[nodiscard]] float GetHitWeight() const;
    void SetMove(int move);

    Refs _refs;
    std::vector<KeeperLevel> _levels; // the computer's keeper, 1 to 7
    KeeperLevel _userLevel;           // the user's keeper
    engine::AnimationCurve _curve;
    engine::AnimationCurve _plainFreeHitWeight;
    engine::AnimationCurve _distanceWeight;
    KeeperLevel _curLevel;
    engine::Ref<BallLoader> _ball;
    bool _isBallTouched = false;
    bool _isParamsUpdated = true;
    float _height = 0.0f, _distance = 0.0f, _direction = 0.0f;
    float _minHeight = 0.0f, _maxHeight = KeeperFigure::FULL_HEIGHT;
    float _minDistance = 0.05f, _maxDistance = 2.0f;
    bool _isUpdateDirection = false;
    float _predictFactor = 2.0f;
    float _baseSpeed = 0.2f;
    bool _isFrameUpdated = false;
    bool _isSaved = false;
    bool _isFreeMove = true;
    float _startX = 0.0f, _endX = 0.0f;
    float _postSaveMoveSpeed = 1.0f;
    float _postSaveMaxTime = 1.0f;
    float _postSaveDeltaTime = 0.0f;
    float _sign = 0.0f;
    bool _isPreSave = false, _isSaving = false, _isPostSave = false;
    float _hitWeight = 0.0f;
    float _weight = 0.1f;
    // The dive's blend, set on the keeper's animator and its clone's.
    struct BlendParams {
        engine::AnimatorParam direction{"direction"};
        engine::AnimatorParam distance{"distance"};
        engine::AnimatorParam height{"height"};
    };
    BlendParams _blendParams[2];
    engine::AnimatorParam _moveParam{"move"};
    engine::Connection _onHitPost, _onHitGK;
};

} // namespace App::Stadium
