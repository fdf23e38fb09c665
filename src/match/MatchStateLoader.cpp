/*
 * Runs a penalty shootout between the user's team and the computer's as a chain of coroutines.
 * Init picks who kicks first and RunSM starts the coroutine of the current state. A kick's
 * coroutine calls CreateMatch for fresh objects, waits for the result and goes through IEEndTurn
 * to IERunSMEndRound, which ends the match or starts the other side's kick. The handlers connected
 * in Awake merely set flags, which the coroutines poll frame by frame. Scores are kept twice: in
 * the Match, which decides the winner, and in _scoreBar with the icon rows, which are for display.
 */
#include "match/MatchStateLoader.h"

#include "base/AppActions.h"
#include "base/AppConstants.h"
#include "common/LegacyUtils.h"
#include "engine/core/Random.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "match/BallLoader.h"
#include "match/CatchGuideLoader.h"
#include "match/GoalPostLoader.h"
#include "match/InputCue.h"
#include "match/KeeperControl.h"
#include "match/KickerControl.h"
#include "match/KickerTell.h"
#include "match/MatchFlow.h"
#include "match/MatchHudLoader.h"
#include "match/MatchPrefs.h"
#include "match/ReplayLoader.h"
#include "match/ShootGuideLoader.h"
#include "match/StadiumServices.h"
#include "match/VectorText.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSession.h"

#include <algorithm>
#include <sstream>

namespace App {

namespace {

using Stadium::BallLoader;
using Stadium::GoalPostLoader;
using Stadium::VectorText;

// A stream prints up to six significant digits without trailing zeros, so 0.5 is logged as 0.5,
// where std::to_string would give 0.500000.
std::string FloatText(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

void DestroyChildren(engine::GameObject* parent)
{
    if (!parent) return;
    for (engine::GameObject* child : parent->Children()) engine::Destroy(child);
}

// Left and right edge offsets of a stretched rectangle, keeping its vertical ones.
void SetHorizontalOffsets(engine::RectTransform& rt, float left, float right)
{
    // On a stretched rectangle sizeDelta is relative to the parent. Offsets of 15 and -15 give a
    // width of -30, and with a pivot of 0.5 a position of 15 - 15 = 0: an inset of 15 on both
    // sides.
    const float width = right - left;
    rt.sizeDelta.x = width;
    rt.anchoredPosition.x = left + width * rt.pivot.x;
}

engine::GameObject* PlainUI(const char* name, engine::GameObject* parent)
{
    return engine::GameObject::CreateUI(name, parent);
}

} // namespace

const char* MatchStateLoader::StateName(State state) noexcept
{
    switch (state) {
    case State::Shooter: return "Shooter";
    case State::Keeper: return "Keeper";
    case State::EndRound: return "EndRound";
    }
    return "Shooter";
}

// Creates the bare object tree, collects the parts in Refs, has them dressed, and hands them over
// before the root is activated. The order of creation under the root is also the drawing order,
// later ones on top.
MatchStateLoader* MatchStateLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("MatchState", parent);
    // Inactive until the references are set, so creation sees them.
    root->SetActive(false);
    root->GetRectTransform()->StretchToParent();
    auto* loader = root->AddComponent<MatchStateLoader>();

    Refs r;
    engine::GameObject* top = PlainUI("TopBar", root);
    engine::GameObject* kicks = PlainUI("Kicks", top);
    kicks->GetRectTransform()->anchorMin = {0.0f, 0.0f};
    kicks->GetRectTransform()->anchorMax = {1.0f, 1.0f};
    kicks->GetRectTransform()->sizeDelta = {0.0f, 0.0f};
    engine::GameObject* home = PlainUI("HomeKicks", kicks);
    engine::GameObject* away = PlainUI("AwayKicks", kicks);
    for (int i = 0; i < KICK_SLOTS; ++i) {
        PlainUI(("Slot" + std::to_string(i)).c_str(), home);
        PlainUI(("Slot" + std::to_string(i)).c_str(), away);
    }
    r.topBar = top;
    r.topBarKicksRT = kicks->GetRectTransform();
    r.homeKicksHolder = home;
    r.awayKicksHolder = away;
    Stadium::InputCue* cue = Stadium::InputCue::Build(root);
    r.inputCue = cue;
    engine::GameObject* botBar = PlainUI("BotBar", root);
    engine::GameObject* effectHolder = PlainUI("EffectHolder", root);
    engine::GameObject* guideHolder = PlainUI("GuideHolder", root);
    r.botBar = botBar;
    r.effectHolder = effectHolder;
    r.guideHolder = guideHolder;
    r.pauseBtn = PlainUI("PauseBtn", botBar);
    // Last, so that its button stays above the result word's blocker.
    Stadium::ReplayLoader* replay = Stadium::ReplayLoader::Build(root);
    r.replay = replay;
    // These parts get a canvas group so that the replay can hide them while it plays. The top bar
    // is not in the list, so the score stays visible. The cue may be null and is skipped then.
    std::vector<engine::Ref<engine::CanvasGroup>> hidden;
    for (engine::GameObject* part : {botBar, effectHolder, guideHolder, cue ? cue->GetGameObject() : nullptr})
        if (part) hidden.emplace_back(part->AddComponent<engine::CanvasGroup>());
    replay->SetHiddenWhilePlaying(std::move(hidden));

    // Plain defaults. Dress replaces the word and the two icon templates, so these lines have to
    // come before it; the two guide templates stay as set here.
    r.yellingTextPrefab = [](engine::GameObject* p) { return YellingTextEffectLoader::Build(p); };
    r.greenKickIconPrefab = [](engine::GameObject* p) { return PlainUI("GreenKickIcon", p); };
    r.redKickIconPrefab = [](engine::GameObject* p) { return PlainUI("RedKickIcon", p); };
    r.shootGuidePrefab = [](engine::GameObject* p) { return ShootGuideLoader::Build(p); };
    r.catchGuidePrefab = [](engine::GameObject* p) { return CatchGuideLoader::Build(p); };
    MatchHudLoader::Dress(*loader, r);
    // The parts are moved from here on, so every change to them has to be made above.
    loader->SetRefs(std::move(r));

    root->SetActive(true);
    return loader;
}

// Hides both bars until Init has a match to show, and caches the slots of each row in child order,
// which is the order UpdateGoal fills them in.
void MatchStateLoader::Awake()
{
    if (_refs.topBar) _refs.topBar->SetActive(false);
    if (_refs.botBar) _refs.botBar->SetActive(false);
    _scoreBar.homeGoalText = _scoreBar.awayGoalText = "0";
    _homeHolders.clear();
    _awayHolders.clear();
    if (_refs.homeKicksHolder)
        for (engine::GameObject* slot : _refs.homeKicksHolder->Children()) _homeHolders.push_back(&slot->GetTransform());
    if (_refs.awayKicksHolder)
        for (engine::GameObject* slot : _refs.awayKicksHolder->Children()) _awayHolders.push_back(&slot->GetTransform());
    if (_refs.effectHolder) _refs.effectHolder->SetActive(true);
    if (_refs.pauseBtn) _refs.pauseBtn->SetActive(true);
    _onShoot = AppActions::Shoot().Connect(this, &MatchStateLoader::OnShoot);
    _onFinishShoot = AppActions::FinishShoot().Connect(this, &MatchStateLoader::OnFinishShoot);
    _onStartMatch = AppActions::StartMatch().Connect(this, &MatchStateLoader::OnStartMatch);
    _onHitGK = AppActions::HitGK().Connect(this, &MatchStateLoader::OnHitGK);
}

void MatchStateLoader::Start() { Init(); }

void MatchStateLoader::OnPauseClicked() { AppActions::Pause().Raise(); }

// Returns a shared pointer, so a coroutine that keeps it in a local holds the match alive across
// its waits. Null when there is no session.
std::shared_ptr<Match> MatchStateLoader::CurMatch() const
{
    MatchSession* app = MatchSession::Find();
    return app ? app->CurMatch : nullptr;
}

bool MatchStateLoader::IsUserTeamA() const
{
    const auto match = CurMatch();
    return match && match->TeamA && match->TeamA->IsUser;
}

MatchFlow& MatchStateLoader::Flow() const { return MatchFlow::Current(); }
MatchPrefs& MatchStateLoader::Prefs() const { return MatchPrefs::Current(); }

Stadium::StadiumServices* MatchStateLoader::StadiumOrLog(const char* method)
{
    Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current();
    if (!stadium) Debug::LogError(std::string("[") + method + "] There is no stadium", this);
    return stadium;
}

// Tells whether the user may act now. The user's own kick takes a single shot, so the input closes
// once ShootByUser has run. While keeping it stays open until the ball is decided, and Catch
// limits how many choices count.
bool MatchStateLoader::IsInputOpen() const
{
    const BallLoader* ball = CurBall();
    if (!ball || ball->IsDecided() || _flagShootDone || Flow().IsLocked()) return false;
    switch (_csm) {
    case State::Shooter: return !_isShotByUser && !ball->IsShot();
    case State::Keeper: return true;
    case State::EndRound: return false;
    }
    return false;
}

bool MatchStateLoader::IsReplaying() const { return _refs.replay && _refs.replay->IsPlaying(); }

BallLoader* MatchStateLoader::CurBall() const noexcept { return _curBall.Get(); }
void MatchStateLoader::SetCurBall(BallLoader* ball) { _curBall = ball; }
BallLoader* MatchStateLoader::FakeBall() const noexcept { return _fakeBallLoader.Get(); }
// The control is a plain interface pointer that cannot tell when its object is destroyed. The Ref
// to the same object can, so it is asked first and a dead keeper comes back as null.
Stadium::KeeperControl* MatchStateLoader::Keeper() const { return _keeperRef ? _keeperLoader : nullptr; }
Stadium::KickerControl* MatchStateLoader::Kicker() const { return _kickerRef ? _kickerLoader : nullptr; }

std::vector<bool> MatchStateLoader::KickIcons(Position position) const
{
    // One entry per icon still alive, true for a goal. Either the icon's name or the tag set by
    // UpdateGoal marks it.
    std::vector<bool> out;
    for (const auto& icon : position == Position::Home ? _homeIcons : _awayIcons)
        if (icon.IsUsable()) out.push_back(icon->Name() == "GreenKickIcon" || icon->Tag() == "Goal");
    return out;
}

// Resets the whole match display and state and starts the first kick. Without a match that has
// both teams and the user in it, it logs and leaves the bars hidden.
void MatchStateLoader::Init()
{
    const auto match = CurMatch();
    if (!match || !match->TeamA || !match->TeamB || !match->HasUser()) {
        Debug::LogError("[Init] There is no current match with the user's team", this);
        return;
    }
    MatchSession* app = MatchSession::Find();
    _userLevel = match->GetUserTeam()->Level;

    _scoreBar.homeFlagImg = std::string(AppConstants::FLAGS_PATH) + match->TeamA->Id;
    _scoreBar.awayFlagImg = std::string(AppConstants::FLAGS_PATH) + match->TeamB->Id;
    _scoreBar.homeNameText = match->TeamA->Name;
    _scoreBar.awayNameText = match->TeamB->Name;
    _userFlagSprite = match->TeamA->IsUser ? _scoreBar.homeFlagImg : _scoreBar.awayFlagImg;
    _oppoFlagSprite = match->TeamA->IsUser ? _scoreBar.awayFlagImg : _scoreBar.homeFlagImg;

    if (_refs.topBarKicksRT && Legacy::LegacyUtils::GetAppAspectRatio() == Legacy::LegacyUtils::AppAspectRatio::AR9_185)
        SetHorizontalOffsets(*_refs.topBarKicksRT, 15.0f, -15.0f);

    _scoreBar.homeGoalText = _scoreBar.awayGoalText = "0";
    ResetKickIcons();
    _homeGoalCount = _awayGoalCount = 0;

    // Team A kicks first, so the user starts as shooter when playing as team A and as keeper
    // otherwise.
    _csm = IsUserTeamA() ? State::Shooter : State::Keeper;
    app->OppoLevel = match->GetOppoTeam()->Level;

    _isMatchStarted = false;
    // Tells the first kick's coroutine to skip the opening fade, as there is no earlier kick to
    // cover.
    _flagInit = true;
    _innerRound = 1;
    _round = 1;
    _teamATurn = _teamBTurn = 0;
    if (_refs.topBar) _refs.topBar->SetActive(true);
    if (_refs.botBar) _refs.botBar->SetActive(true);

    // In the simulated mode no kick is played: the result is made and the match ended in one go,
    // and RunSM is not reached.
    if (Prefs().DebugIsMatchSimulated()) {
        Flow().SimulateMatch(*match);
        Flow().EndMatch();
        return;
    }
    RunSM();
}

// Starts a new coroutine and returns at once. A state's coroutine that calls this has to finish
// afterwards, or two loops would poll and clear the same flags.
void MatchStateLoader::RunSM()
{
    Debug::LogTrace(std::string("[RunSM] Start current state ") + StateName(_csm), this);
    switch (_csm) {
    case State::Shooter: StartCoroutine(IERunSMShooter()); break;
    case State::Keeper: StartCoroutine(IERunSMKeeper()); break;
    case State::EndRound: StartCoroutine(IERunSMEndRound()); break;
    }
}

// Clears what the last kick left in the stadium and in the per-kick members, then creates ball,
// keeper and kicker. With no stadium it returns before touching any of them.
void MatchStateLoader::CreateMatch()
{
    Stadium::StadiumServices* stadium = StadiumOrLog("CreateMatch");
    if (!stadium) return;
    stadium->Clean();

    _ballLoaders.clear();
    _isRealOppoBallShoot = false;
    _isShotByUser = false;
    _isBallHitGK = false;
    _realOppoShootTime = 0;
    _realOppoShootGameTime = 0.0;
    _catchCountAfterOppoShoot = 0;
    _catchAreaCollider = nullptr;
    // The zero vector stands for no decoy target; IERunSMKeeper tests for it before sending a
    // decoy.
    _fakeShootPoint = glm::vec3(0.0f);
    _fakeBallLoader = nullptr;
    _shootPoint = glm::vec3(0.0f);
    _hasShootPoint = false;

    _curBall = stadium->CreateBall();
    _ballLoaders.push_back(_curBall);

    // The flag passed is that of the side keeping goal: the user's in the Keeper state, the
    // opponent's otherwise. The kicker below gets the other one.
    _keeperLoader = stadium->CreateKeeper(_csm == State::Keeper ? _userFlagSprite : _oppoFlagSprite);
    // A cross-cast from the control interface to the component it is implemented on. Should it
    // fail, the Ref stays null and Keeper() returns null.
    _keeperRef = dynamic_cast<engine::Component*>(_keeperLoader);
    _kickerLoader = stadium->CreateKicker(_csm != State::Shooter ? _oppoFlagSprite : _userFlagSprite);
    _kickerRef = dynamic_cast<engine::Component*>(_kickerLoader);

    if (_refs.replay)
        _refs.replay->BeginKick(CurBall(), _keeperRef ? _keeperRef->GetGameObject() : nullptr,
                           _kickerRef ? _kickerRef->GetGameObject() : nullptr);

    if (_csm != State::Keeper) {
        // The computer's keeper knows his ball from the start. When the user keeps, the ball is
        // assigned by Catch or at the kick command, depending on the chosen area.
        if (Stadium::KeeperControl* keeper = Keeper()) keeper->SetMyBallLoader(CurBall());
        stadium->SetNetTransparent(false);
    } else {
        stadium->SetNetTransparent(true);
    }
    AppActions::CreateMatch().Raise();
    Debug::LogSuccess("[IECreateMatch]", this);
}

// Plays the user's kick. The first fade is awaited so that CreateMatch swaps the objects after it
// has finished; the camera move and the second fade run alongside while the match goes on.
engine::Task MatchStateLoader::IERunSMShooter()
{
    if (!_flagInit) co_await Flow().IEDoFade(true);
    _flagInit = false;
    CreateMatch();
    if (Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current()) {
        stadium->RotateLightToKickerDirection();
        StartCoroutine(stadium->IEMoveToKickerPos(0.0f));
    }
    StartCoroutine(Flow().IEDoFade(false));
    const int level = AdjustOppoLevel();
    if (Stadium::KeeperControl* keeper = Keeper()) keeper->SetLevel(level);

    // The flag is cleared in Init and not between kicks, so this wait holds up the first kick, and
    // later ones pass straight through.
    co_await engine::WaitUntil{[this] { return _isMatchStarted; }};
    co_await engine::WaitForSeconds{DELAY_BEFORE_WHISTLE};

    // The turn is counted at the whistle, before its result is known, so that IERunSMEndRound sees
    // this kick as used.
    if (IsUserTeamA())
        ++_teamATurn;
    else
        ++_teamBTurn;
    AppActions::Whistle().Raise();
    if (!Prefs().IsGuidedToShoot() && _refs.shootGuidePrefab) _refs.shootGuidePrefab(_refs.guideHolder.Get());

    while (true) {
        if (_csm != State::Shooter) {
            RunSM();
            co_return;
        }
        // Looked at before the finished flag, so if both arrive in one frame the guide is still
        // removed and marked as seen.
        if (_flagShoot) {
            CleanGuideHolder();
            _flagShoot = false;
            if (!Prefs().IsGuidedToShoot()) Prefs().SetGuidedToShoot(true);
        }
        if (_flagShootDone) {
            _flagShootDone = false;
            co_await IEEndTurn();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Plays the opponent's kick with the user in goal. The target is drawn after the whistle, then the
// kicker is sent, and the areas chosen through Catch settle whether the keeper goes for the real
// ball or for a decoy.
engine::Task MatchStateLoader::IERunSMKeeper()
{
    if (!_flagInit) co_await Flow().IEDoFade(true);
    _flagInit = false;
    CreateMatch();
    Stadium::StadiumServices* stadium = Stadium::StadiumServices::Current();
    if (stadium) {
        stadium->RotateLightToKeeperDirection();
        StartCoroutine(stadium->IEMoveToKeeperPos(0.0f));
    }
    StartCoroutine(Flow().IEDoFade(false));
    if (Stadium::KeeperControl* keeper = Keeper()) keeper->SetLevel(Stadium::KeeperControl::USER_LEVEL);

    co_await engine::WaitUntil{[this] { return _isMatchStarted; }};
    // Read once, because the branches below must agree with each other for the whole kick. On the
    // first, unguided kick the input is locked here and opened again when the guide is up.
    const bool guided = Prefs().IsGuidedToCatch();
    if (!guided) Flow().Lock();
    co_await engine::WaitForSeconds{DELAY_BEFORE_WHISTLE};

    AppActions::Whistle().Raise();
    co_await engine::WaitForSeconds{DELAY_AFTER_WHISTLE};

    GoalPostLoader* goal = GoalPostLoader::Ins();
    if (goal && goal->AimArea) {
        _shootPoint = GoalPostLoader::GetRandomPoint(*goal->AimArea);
    } else {
        Debug::LogError("[IERunSMKeeper] There is no goal to aim at", this);
        _shootPoint = GUIDED_CATCH_POINT;
    }
    // The first kick goes to a fixed point whatever was drawn, as the guide below waits for a
    // catch in the left area before the ball is shot.
    if (!guided) _shootPoint = GUIDED_CATCH_POINT;
    // From here on Catch can compare an area with the target. It must be set after the last change
    // of _shootPoint.
    _hasShootPoint = true;
    if (Prefs().IsHintEnabled() && stadium) stadium->CreateHint(_shootPoint);
    ShowOpponentTell();

    if (!guided) {
        if (_refs.catchGuidePrefab) _refs.catchGuidePrefab(_refs.guideHolder.Get());
        Flow().Unlock();
        co_await engine::WaitUntil{[this] { return _isCatchingLeftArea; }};
        CleanGuideHolder();
        if (Stadium::KickerControl* kicker = Kicker()) kicker->Shoot(_shootPoint, CurBall(), true, true, 1.0f);
        _isRealOppoBallShoot = true;
    } else {
        if (Stadium::KickerControl* kicker = Kicker()) kicker->Shoot(_shootPoint, CurBall(), true, false, 1.0f);
        _isRealOppoBallShoot = true;
        _realOppoShootTime = Legacy::LegacyUtils::GetUTCUnixTimeMs();
        // Catch uses this moment to send a late decoy off together with the real ball.
        _realOppoShootGameTime = engine::Time::TimeSinceStart();
        // A catch made before the target was drawn has already created a decoy, as no area could
        // match then. It is sent with the same delay as the real ball.
        if (_fakeShootPoint != glm::vec3(0.0f) && FakeBall()) {
            if (Stadium::KickerControl* kicker = Kicker()) kicker->Shoot(_fakeShootPoint, FakeBall(), false, false, 1.0f);
        }
        // The early catch is judged now: if its area does hold the target, the keeper is given the
        // real ball in place of the decoy.
        if (_catchAreaCollider && _catchAreaCollider->GetBounds().Contains(_shootPoint)) {
            Debug::LogSuccess("[IERunSMKeeper] _catchAreaCollider.bounds.Contains(_shootPoint)", this);
            if (Stadium::KeeperControl* keeper = Keeper()) keeper->SetMyBallLoader(CurBall());
        }
    }

    // The opponent's turn is counted, so the counters are the other way round from the user's
    // kick.
    if (IsUserTeamA())
        ++_teamBTurn;
    else
        ++_teamATurn;

    while (true) {
        if (_csm != State::Keeper) {
            RunSM();
            co_return;
        }
        if (_flagShootDone) {
            _flagShootDone = false;
            if (!Prefs().IsGuidedToCatch()) Prefs().SetGuidedToCatch(true);
            co_await IEEndTurn();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Task MatchStateLoader::IEEndTurn()
{
    co_await IECheckGoal();
    // Remembers whose kick this was before the state is overwritten; IERunSMEndRound picks the
    // next side from it.
    _lSM = _csm;
    _csm = State::EndRound;
    RunSM();
}

// Books the result in the match, the score bar and the icon row, then shows the word for it. Only
// the user's own shots go into the recent-goals record, which AdjustOppoLevel reads.
engine::Task MatchStateLoader::IECheckGoal()
{
    Debug::LogTrace("[IECheckGoal] Start", this);
    const auto match = CurMatch();
    const bool userA = IsUserTeamA();
    const Position userRow = userA ? Position::Home : Position::Away;
    const Position oppoRow = userA ? Position::Away : Position::Home;
    YellingTextType type = YellingTextType::Miss;
    std::optional<engine::Color> wordColor;
    if (_csm == State::Shooter) {
        if (_isGoal) {
            // The conditional yields the goal field itself, not a copy, so the increment lands in
            // the match.
            if (match) (userA ? match->GoalA : match->GoalB) += 1;
            UpdateGoal(userRow, true);
            UpdateGoalCount("1");
            type = YellingTextType::Goal;
        } else {
            UpdateGoal(userRow, false);
            UpdateGoalCount("0");
            // Stopped by the computer keeper, or wide of the goal.
            type = _isBallHitGK ? YellingTextType::KeeperSave : YellingTextType::Miss;
        }
    } else {
        if (_isGoal) {
            if (match) (userA ? match->GoalB : match->GoalA) += 1;
            UpdateGoal(oppoRow, true);
            type = YellingTextType::GoalAgainst;
            if (match && match->GetOppoTeam()) {
                const glm::vec4& kit = match->GetOppoTeam()->MyColor;
                wordColor = engine::Color{kit.r, kit.g, kit.b, 1.0f};
            }
        } else {
            UpdateGoal(oppoRow, false);
            type = YellingTextType::Save;
        }
    }
    // The word holds still while its kick's replay runs (the clock is held);
    // the next kick waits for the replay in any case.
    if (_refs.replay) _refs.replay->Offer();
    // Returns once the word has gone. The replay offer is then withdrawn, and a replay that is
    // already running is still waited for, so the next CreateMatch cannot clear the stadium under
    // it.
    co_await IELoadYellingText(type, true, wordColor);
    if (_refs.replay) _refs.replay->Withdraw();
    while (IsReplaying()) co_await engine::NextFrame{};
    Debug::LogTrace("[IECheckGoal] End", this);
}

// Adds one kick to a side's row. The count and its text are updated first, so the score is right
// even when the row has no slots.
void MatchStateLoader::UpdateGoal(Position position, bool isGoal)
{
    const bool home = position == Position::Home;
    auto& holders = home ? _homeHolders : _awayHolders;
    auto& icons = home ? _homeIcons : _awayIcons;
    int& index = home ? _homeIndex : _awayIndex;
    int& count = home ? _homeGoalCount : _awayGoalCount;
    std::string& text = home ? _scoreBar.homeGoalText : _scoreBar.awayGoalText;

    if (isGoal) {
        ++count;
        text = std::to_string(count);
    }
    if (holders.empty()) return;
    // A sudden death longer than the row: clear the full row before its next icon.
    if (index >= int(holders.size())) ResetRow(position);
    const Prefab& prefab = isGoal ? _refs.greenKickIconPrefab : _refs.redKickIconPrefab;
    engine::GameObject* icon = prefab ? prefab(&holders[size_t(index)]->GetGameObject()) : nullptr;
    if (icon) icon->SetTag(isGoal ? "Goal" : "NoGoal");
    // Advances even when no icon was made, so a missing template leaves a gap and does not shift
    // later kicks.
    ++index;
    icons.emplace_back(icon);
}

// Empties the icons and the fill position but leaves the goal count alone, so a row cleared for
// sudden death keeps its score.
void MatchStateLoader::ResetRow(Position position)
{
    auto& icons = position == Position::Home ? _homeIcons : _awayIcons;
    for (auto& icon : icons)
        if (icon) engine::Destroy(icon.Get());
    icons.clear();
    (position == Position::Home ? _homeIndex : _awayIndex) = 0;
}

void MatchStateLoader::ResetKickIcons()
{
    ResetRow(Position::Home);
    ResetRow(Position::Away);
}

// Decides after each kick whether the match is over. _innerRound is 1 after team A's kick and 2
// after team B's, and _round counts such pairs.
engine::Task MatchStateLoader::IERunSMEndRound()
{
    const auto match = CurMatch();
    const int a = match ? match->GoalA : 0;
    const int b = match ? match->GoalB : 0;
    constexpr int total = AppConstants::TOTAL_ROUND;
    // A side has won when its lead is larger than the kicks the other has left. With a total of
    // five, 3-0 after three kicks each ends it, as 3 > 0 + 2. When both have taken all their kicks
    // this is true for any difference in goals.
    const bool cannotCatchUp = a > b + (total - _teamBTurn) || b > a + (total - _teamATurn);

    // After the first kick of a pair the match can end early within the regular rounds. In sudden
    // death the second side still gets its answer.
    if (_innerRound == 1) {
        if (_round <= total && cannotCatchUp) {
            Flow().EndMatch();
            co_return;
        }
    } else if (_round <= total) {
        const bool drawAllowed = _round == total && a == b && Flow().IsDrawAllowed();
        if (cannotCatchUp || drawAllowed) {
            Flow().EndMatch();
            co_return;
        }
        // Sudden death starts on an empty row; a match that ends here keeps its
        // kicks on the score bar, which stays up under the end-of-match dialog.
        if (_round == total) ResetKickIcons();
    } else {
        if (a != b) {
            Flow().EndMatch();
            co_return;
        }
        Debug::Log("[IERunSMEndRound] Play another round", this);
    }

    // The kicks strictly alternate, so team A opens every pair.
    _csm = _lSM != State::Shooter ? State::Shooter : State::Keeper;
    if (_innerRound == 2) {
        _innerRound = 1;
        ++_round;
    } else {
        _innerRound = 2;
    }
    RunSM();
    co_await engine::NextFrame{};
}

// Shows one result word and finishes when its object is destroyed. The caller waits on that, so
// the match pauses for as long as the word lives. A missing template or effect logs an error and
// returns without a wait.
engine::Task MatchStateLoader::IELoadYellingText(YellingTextType type, bool canDestroySelf,
                                                 std::optional<engine::Color> wordColor)
{
    Debug::LogTrace("[IELoadYellingText]", this);
    engine::GameObject* object = _refs.yellingTextPrefab ? _refs.yellingTextPrefab(_refs.effectHolder.Get()) : nullptr;
    auto* text = object ? object->GetComponent<YellingTextEffectLoader>() : nullptr;
    if (!text) {
        Debug::LogError("[IELoadYellingText] The yelling text template has no effect", this);
        co_return;
    }
    text->WordColor = wordColor;
    text->Init(type, canDestroySelf);
    // A plain loop: a lambda holding the Ref inside co_await is destroyed twice by GCC 12.
    engine::Ref<engine::GameObject> ref(object);
    while (ref) co_await engine::NextFrame{};
}

// Ends play for good: with the coroutines stopped, no later flag can start another kick.
void MatchStateLoader::Stop()
{
    StopAllCoroutines();
    if (_refs.replay) _refs.replay->End();
    // The score bar stays until the screen goes (after the end-of-match
    // dialog); the pause button has nothing left to pause.
    if (_refs.botBar) _refs.botBar->SetActive(false);
}

void MatchStateLoader::CleanGuideHolder() { DestroyChildren(_refs.guideHolder.Get()); }

void MatchStateLoader::OnShoot(bool /*isFake*/)
{
    if (_csm == State::Shooter) _flagShoot = true;
}

// The decoy reports a result as well; counting it would end the turn before the real ball is
// decided.
void MatchStateLoader::OnFinishShoot(bool isFake, bool isGoal, Stadium::GoalPostArea /*area*/)
{
    if (isFake) return;
    _isGoal = isGoal;
    _flagShootDone = true;
}

void MatchStateLoader::OnStartMatch() { _isMatchStarted = true; }

void MatchStateLoader::ShowOpponentTell()
{
    Stadium::KickerControl* kicker = Kicker();
    if (!kicker) return;
    const auto match = CurMatch();
    const int level = match && match->GetOppoTeam() ? match->GetOppoTeam()->Level : 1;
    // The number of kicks already counted. The current one is added later in IERunSMKeeper, so the
    // match's second kick gives 1.
    const uint32_t kick = uint32_t(_teamATurn + _teamBTurn);
    const float shown = Stadium::KickerTell::Shown(_shootPoint, level, kick);
    kicker->ShowTell(shown);
    Debug::Log("[ShowOpponentTell] level " + std::to_string(level) + " shown " + FloatText(shown)
                   + (Stadium::KickerTell::IsFeint(_shootPoint, level, kick) ? " (feint)" : ""),
               this);
}

void MatchStateLoader::OnHitGK() { _isBallHitGK = true; }

// Sends the user's shot with a random error. The first call of a kick wins; CreateMatch opens it
// again for the next.
void MatchStateLoader::ShootByUser(const glm::vec3& point, float curl)
{
    if (_isShotByUser) return;
    _isShotByUser = true;
    // Team levels are positive; a bad one must not make the spread infinite.
    const int level = std::max(_userLevel, 1);
    // The better the team, the smaller the error: level 1 strays by up to 0.8 in x and y, level 4
    // by up to 0.2. The depth is left as aimed.
    const float range = 0.8f / float(level);
    const float dx = engine::Random::Range(-range, range);
    const float dy = engine::Random::Range(-range, range);
    const glm::vec3 modified(point.x + dx, point.y + dy, point.z);
    Debug::Log("[ShootByUser] _userLevel " + std::to_string(_userLevel), this);
    Debug::Log("[ShootByUser] range " + FloatText(range), this);
    Debug::Log("[ShootByUser] origin point=" + VectorText(point), this);
    Debug::Log("[ShootByUser] modified point=" + VectorText(modified), this);
    if (curl != 0.0f) Debug::Log("[ShootByUser] curl " + FloatText(curl), this);
    // Set on the ball before the kicker is told to shoot it.
    if (BallLoader* ball = CurBall()) ball->SetCurl(curl);
    if (Stadium::KickerControl* kicker = Kicker())
        kicker->Shoot(modified, CurBall(), false, false, 1.0f);
    else
        Debug::LogError("[ShootByUser] There is no kicker", this);
}

// Handles the user's choice of an area while keeping. The right area gives the keeper the real
// ball; a wrong one, or one chosen before the target is known, gives him a decoy aimed into that
// area.
void MatchStateLoader::Catch(engine::Collider* area, bool isLeftArea)
{
    // Stored ahead of every check, because the guided first kick waits for this flag alone.
    _isCatchingLeftArea = isLeftArea;
    Stadium::KickerControl* kicker = Kicker();
    // Once the kicker has struck the ball, a choice is accepted only if none was made since the
    // command.
    if (kicker && kicker->IsShot() && _catchCountAfterOppoShoot >= 1) {
        Debug::LogWarning("[Catch] _kickerLoader.IsShot && _catchCountAfterOppoShoot > 0", this);
        return;
    }
    if (!area) {
        Debug::LogError("[Catch] There is no catch area", this);
        return;
    }
    // Choices before the command are free and uncounted. After it two are taken, so the user can
    // correct himself once.
    if (_isRealOppoBallShoot) {
        if (_catchCountAfterOppoShoot >= 2) {
            Debug::LogWarning("[Catch] _catchCountAfterOppoShoot > 1", this);
            return;
        }
        ++_catchCountAfterOppoShoot;
    }
    // Kept for IERunSMKeeper, which tests the area of the latest choice when the kick is
    // commanded.
    _catchAreaCollider = area;

    // Before the target is drawn no area can hold it: the kick command
    // decides then, against the area of the last catch.
    if (_hasShootPoint && area->GetBounds().Contains(_shootPoint)) {
        Debug::LogSuccess("[Catch] Correct area=" + area->GetGameObject()->Name(), this);
        if (Stadium::KeeperControl* keeper = Keeper()) keeper->SetMyBallLoader(CurBall());
        return;
    }

    Debug::LogWarning("[Catch] Wrong area", this);
    _fakeShootPoint = GoalPostLoader::GetRandomPoint(area->GetTransform());
    Debug::Log("[Catch] _fakeShootPoint=" + VectorText(_fakeShootPoint), this);
    Stadium::StadiumServices* stadium = StadiumOrLog("Catch");
    if (!stadium) return;
    std::vector<BallLoader*> balls;
    for (const auto& ball : _ballLoaders)
        if (ball) balls.push_back(ball.Get());
    BallLoader* decoy = stadium->CreateFakeBall(balls);
    _fakeBallLoader = decoy;
    _ballLoaders.emplace_back(decoy);
    if (Stadium::KeeperControl* keeper = Keeper()) keeper->SetMyBallLoader(decoy);

    if (_isRealOppoBallShoot && kicker) {
        // The real ball leaves one game second after its command; the decoy
        // goes with it, or at once when that moment has passed.
        const double elapsed = engine::Time::TimeSinceStart() - _realOppoShootGameTime;
        // A choice 0.4 seconds after the command gives a delay of 0.6; after 1.5 seconds the
        // difference is negative and becomes 0.
        const float delay = std::max(0.0f, 1.0f - float(elapsed));
        kicker->Shoot(_fakeShootPoint, decoy, false, false, delay);
    }
}

void MatchStateLoader::UpdateGoalCount(const std::string& param)
{
    // Appends the newest result and keeps the last five: 10110 followed by 1 becomes 01101.
    std::string record = Prefs().RecentGoals() + param;
    if (record.size() > 5) record = record.substr(record.size() - 5);
    Prefs().SetRecentGoals(record);
}

// Picks the computer keeper's level for one kick and tunes the stored dragging time to the user's
// form. The session's OppoLevel is just read, so level shifts do not add up from kick to kick,
// while the dragging time does carry over.
int MatchStateLoader::AdjustOppoLevel()
{
    const std::string record = Prefs().RecentGoals();
    const int g = int(std::count(record.begin(), record.end(), '1'));
    const bool full = record.size() == 5;
    MatchSession* app = MatchSession::Find();
    int level = app ? app->OppoLevel : 1;

    const int c = engine::Random::Range(0, 100);
    // Draws below 20 ignore the opponent and the record, and set the level to 7, 6, 2 or 1 in
    // bands of five. The rest start from the opponent's level.
    if (c < 5) {
        level = 7;
    } else if (c < 10) {
        level = 6;
    } else if (c < 15) {
        level = 2;
    } else if (c < 20) {
        level = 1;
    } else {
        // A record shorter than five shots changes nothing. With five, few goals lower the level,
        // many raise it, and two or three leave it.
        if (full) {
            switch (g) {
            case 0: level -= engine::Random::Range(2, 4); break;
            case 1: level -= engine::Random::Range(1, 3); break;
            case 4: level += engine::Random::Range(1, 3); break;
            case 5: level += engine::Random::Range(2, 4); break;
            default: break;
            }
        }
        // Keeps the shifted level in range, so level 6 raised by 2 becomes 7.
        level = std::clamp(level, 1, 7);
    }

    if (full) {
        // Poor form gives more time to drag and good form less: five goals turn 1.0 into 0.8
        // seconds, none turns it into 1.2. The sum is held between 0.4 and 2.0, so a long run
        // cannot push it further.
        float delta = 0.0f;
        switch (g) {
        case 0: delta = 0.2f; break;
        case 1: delta = 0.1f; break;
        case 4: delta = -0.1f; break;
        case 5: delta = -0.2f; break;
        default: break;
        }
        Prefs().SetDraggingTimeToShoot(std::clamp(Prefs().DraggingTimeToShoot() + delta, 0.4f, 2.0f));
    }
    return level;
}

} // namespace App
