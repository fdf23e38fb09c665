// One penalty match between the two teams of the current match: it alternates
// the kicks (the user shoots when the user's team kicks and keeps goal when
// the opponent does), counts goals into the match record, keeps the score bar
// with one icon per kick, decides when the match is over (five kicks each, an
// early end when a side can no longer catch up, a draw where the tournament
// allows it, then sudden death) and hands over to the end of the match. It
// also turns the user's shots and swipes into play and tunes the difficulty.
// Single instance, made by the screen flow when the match starts and
// destroyed with it; all its work runs in frame tasks on the main thread.
#pragma once

#include "base/GoalPostArea.h"
#include "base/MatchTurn.h"
#include "base/Singleton.h"
#include "engine/core/Connection.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "match/YellingTextEffectLoader.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace App {

class Match;
class MatchFlow;
class MatchPrefs;

namespace Stadium {
class BallLoader;
class InputCue;
class KeeperControl;
class KickerControl;
class ReplayLoader;
class StadiumServices;
} // namespace Stadium

class MatchStateLoader : public Legacy::Singleton<MatchStateLoader>, public MatchTurn {
public:
    // The states of a kick (State) are declared with MatchTurn.
    enum class Position { Home = 0, Away = 1 };
    using YellingTextType = YellingTextEffectLoader::YellingTextType;
    using Prefab = std::function<engine::GameObject*(engine::GameObject* parent)>;

    static constexpr float DELAY_BEFORE_WHISTLE = 0.5f;
    static constexpr float DELAY_AFTER_WHISTLE = 1.0f;
    static constexpr int KICK_SLOTS = 5;
    static inline const glm::vec3 GUIDED_CATCH_POINT{1.8f, 1.0f, -0.7f};

    [[nodiscard]] static const char* StateName(State state) noexcept;

    // What Build authors (its HUD dressing replaces some templates), handed
    // over once (SetRefs) before the match wakes.
    struct Refs {
        Prefab yellingTextPrefab;
        Prefab greenKickIconPrefab;
        Prefab redKickIconPrefab;
        Prefab shootGuidePrefab;
        Prefab catchGuidePrefab;
        engine::Ref<engine::GameObject> topBar;
        engine::Ref<engine::RectTransform> topBarKicksRT;
        engine::Ref<engine::GameObject> homeKicksHolder;
        engine::Ref<engine::GameObject> awayKicksHolder;
        engine::Ref<engine::GameObject> botBar;
        engine::Ref<engine::GameObject> effectHolder;
        engine::Ref<engine::GameObject> guideHolder;
        engine::Ref<engine::GameObject> pauseBtn;
        engine::Ref<Stadium::InputCue> inputCue;    // shows when a touch counts
        engine::Ref<Stadium::ReplayLoader> replay;  // records each kick and shows it again on request
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The score bar's texts and flags (the HUD shows them).
    struct ScoreBar {
        std::string homeFlagImg, homeNameText, homeGoalText;
        std::string awayFlagImg, awayNameText, awayGoalText;
    };
    [[nodiscard]] const ScoreBar& GetScoreBar() const noexcept { return _scoreBar; }

    [[nodiscard]] State CSM() const noexcept override { return _csm; }
    [[nodiscard]] Stadium::BallLoader* CurBall() const noexcept;
    void SetCurBall(Stadium::BallLoader* ball);

    // The user's shot at a world point (from the shooting input), with a
    // sidespin share (-1 to 1) from the drag's bend; the level's aim error
    // spoils the point alone.
    void ShootByUser(const glm::vec3& point, float curl = 0.0f);
    // The user's keeper decision for one of the goal's three catch areas.
    void Catch(engine::Collider* area, bool isLeftArea);
    // Appends "1" or "0" to the record of the user's last five shots.
    void UpdateGoalCount(const std::string& param);
    // The computer keeper's level for the next user kick; also tunes the dragging time.
    [[nodiscard]] int AdjustOppoLevel();

    // `wordColor`: a colour of the word's own (none: the type's).
    [[nodiscard]] engine::Task IELoadYellingText(YellingTextType type, bool canDestroySelf,
                                                 std::optional<engine::Color> wordColor = std::nullopt);
    // Stops every task of the match and hides the pause bar; the score bar
    // stays until the screen is destroyed (the match is left).
    void Stop();
    void CleanGuideHolder();
    // The pause button's click.
    void OnPauseClicked();

    // Read by tests and the HUD.
    [[nodiscard]] int Round() const noexcept { return _round; }
    [[nodiscard]] int InnerRound() const noexcept { return _innerRound; }
    [[nodiscard]] int TeamATurn() const noexcept { return _teamATurn; }
    [[nodiscard]] int TeamBTurn() const noexcept { return _teamBTurn; }
    [[nodiscard]] const glm::vec3& ShootPoint() const noexcept { return _shootPoint; }
    [[nodiscard]] const glm::vec3& FakeShootPoint() const noexcept { return _fakeShootPoint; }
    [[nodiscard]] size_t BallCount() const noexcept { return _ballLoaders.size(); }
    [[nodiscard]] Stadium::BallLoader* FakeBall() const noexcept;
    [[nodiscard]] Stadium::KeeperControl* Keeper() const;
    [[nodiscard]] Stadium::KickerControl* Kicker() const;
    [[nodiscard]] bool IsRealOppoBallShoot() const noexcept { return _isRealOppoBallShoot; }
    [[nodiscard]] int CatchCountAfterOppoShoot() const noexcept { return _catchCountAfterOppoShoot; }
    [[nodiscard]] bool IsMatchStarted() const noexcept { return _isMatchStarted; }
    // Whether the user's press counts now: the turn has its ball, its input is
    // not spent, and no fade or blocker stands in front of the match.
    [[nodiscard]] bool IsInputOpen() const;
    // The icons of a row, in slot order: true for a scored kick.
    [[nodiscard]] std::vector<bool> KickIcons(Position position) const;
    [[nodiscard]] int UserLevel() const noexcept { return _userLevel; }
    // A kick's replay runs (the match waits for it).
    [[nodiscard]] bool IsReplaying() const;

    // The match object with its bars, rows of icon slots and holders.
    static MatchStateLoader* Build(engine::GameObject* parent = nullptr);

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();
    void RunSM();
    void CreateMatch();
    engine::Task IERunSMShooter();
    engine::Task IERunSMKeeper();
    engine::Task IERunSMEndRound();
    // A kick's end: its goal counted and shown, then the round ends.
    engine::Task IEEndTurn();
    engine::Task IECheckGoal();
    void UpdateGoal(Position position, bool isGoal);
    void ResetKickIcons();
    void ResetRow(Position position);
    void OnShoot(bool isFake);
    void OnFinishShoot(bool isFake, bool isGoal, Stadium::GoalPostArea area);
    void OnStartMatch();
    // The opponent kicker's body shows the side of this kick's target (KickerTell).
    void ShowOpponentTell();
    void OnHitGK();
    [[nodiscard]] std::shared_ptr<Match> CurMatch() const;
    [[nodiscard]] bool IsUserTeamA() const;
    [[nodiscard]] MatchFlow& Flow() const;
    [[nodiscard]] MatchPrefs& Prefs() const;
    [[nodiscard]] Stadium::StadiumServices* StadiumOrLog(const char* method);

    Refs _refs;
    ScoreBar _scoreBar;
    std::vector<engine::Ref<Stadium::BallLoader>> _ballLoaders;
    engine::Ref<Stadium::BallLoader> _curBall;
    engine::Ref<Stadium::BallLoader> _fakeBallLoader;
    Stadium::KeeperControl* _keeperLoader = nullptr;
    engine::Ref<engine::Component> _keeperRef; // _keeperLoader is usable while this holds
    Stadium::KickerControl* _kickerLoader = nullptr;
    engine::Ref<engine::Component> _kickerRef;
    glm::vec3 _shootPoint{0.0f};
    glm::vec3 _fakeShootPoint{0.0f};
    bool _hasShootPoint = false; // the target of this kick is drawn
    std::vector<engine::Ref<engine::GameObject>> _homeIcons, _awayIcons;
    std::vector<engine::Transform*> _homeHolders, _awayHolders;
    int _homeIndex = 0, _awayIndex = 0;
    int _homeGoalCount = 0, _awayGoalCount = 0;
    int _userLevel = 5;
    int _round = 1;
    int _innerRound = 1;
    int _teamATurn = 0, _teamBTurn = 0;
    bool _flagInit = true;
    bool _flagShoot = false;
    bool _flagShootDone = false;
    std::string _userFlagSprite, _oppoFlagSprite;
    bool _isMatchStarted = false;
    bool _isGoal = false;
    bool _isCatchingLeftArea = false;
    bool _isRealOppoBallShoot = false;
    int64_t _realOppoShootTime = 0;
    double _realOppoShootGameTime = 0.0; // game seconds of the same moment
    int _catchCountAfterOppoShoot = 0;
    bool _isShotByUser = false;
    engine::Ref<engine::Collider> _catchAreaCollider;
    State _csm = State::Shooter;
    State _lSM = State::Shooter;

    engine::Connection _onShoot, _onFinishShoot, _onStartMatch, _onHitGK;
    bool _isBallHitGK = false; // the keeper touched the real ball of this kick
};

} // namespace App
