// The screen flow: the current screen state and, per state, one frame task
// that builds the state's screen from its template, waits until someone
// calls ChangeSM, takes the screen down and starts the next state's task.
// Screens, dialogs and managers change the screen only through ChangeSM.
// Lives on an object of the "Stadium" scene and starts the flow on creation;
// every screen is a child of that object.
#pragma once

#include "base/ScreenFlow.h"
#include "base/Singleton.h"
#include "engine/scene/Prefabs.h"
#include "engine/tasks/Task.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace App {

class SMManager : public Legacy::Singleton<SMManager>, public ScreenFlow {
public:
    // The screen states (SM) are declared with ScreenFlow.

    // The templates of the screens, handed over once (SetRefs) by the scene
    // before the object is activated.
    struct Refs {
        engine::PrefabFactory preloadSMPrefab;
        engine::PrefabFactory homeSMPrefab;
        engine::PrefabFactory leaguesSMPrefab;
        engine::PrefabFactory teamsSMPrefab;
        engine::PrefabFactory gkScheduleSMPrefab;
        engine::PrefabFactory rrScheduleSMPrefab;
        engine::PrefabFactory matchStatePrefab;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    [[nodiscard]] SM CSM() const noexcept override { return _csm; }
    void SetCSM(SM state) noexcept { _csm = state; }
    // Asks for another screen; the running state task notices it. Every open
    // dialog starts closing.
    void ChangeSM(SM state) override;
    // Asks the running state task to leave and run the same state again.
    void ExitSM() noexcept { _flagExitSM = true; }
    // Starts the task of the current state.
    void RunSM();

    // The back key may leave a schedule without the confirm-exit dialog; set
    // once the tournament shown is over, cleared when the home screen opens.
    bool CanBackWithoutConfirmation = false;

    [[nodiscard]] engine::Task IEEnterSM();
    [[nodiscard]] engine::Task IEExitSM();

    [[nodiscard]] static std::string_view ToString(SM state) noexcept;

    // Seconds of the camera's travel to the kicker before a match.
    static constexpr float CAMERA_MOVE_DURATION = 1.f;

    // The running state task has built its screen and waits for the user (or
    // for its work, in Preload and Endmatch): what automation waits for.
    [[nodiscard]] bool IsWaitingInState() const noexcept { return _isWaiting && _waitingState == _csm; }

    // The screen of the running state (a child of this object), or null.
    [[nodiscard]] engine::GameObject* CurrentScreen() const;

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Task IERunSMPreload();
    [[nodiscard]] engine::Task IERunSMHome();
    [[nodiscard]] engine::Task IERunSMLeagues();
    [[nodiscard]] engine::Task IERunSMTeams();
    [[nodiscard]] engine::Task IERunSMGKSchedule();
    [[nodiscard]] engine::Task IERunSMRRSchedule();
    [[nodiscard]] engine::Task IERunSMMatch();
    [[nodiscard]] engine::Task IERunSMEndMatch();

    // Step 4 of a state: frames while the state holds (and, when `watchFlag`,
    // until _flagExitSM, which is then cleared).
    [[nodiscard]] engine::Task IEWaitInState(SM state, bool watchFlag);
    // The common exit: lock, hide the next button.
    void BeginExit();
    engine::GameObject* CreateScreen(const engine::PrefabFactory& prefab);

    Refs _refs;
    SM _csm = SM::Preload;
    bool _flagExitSM = false;
    bool _isWaiting = false;
    SM _waitingState = SM::Preload; // the state whose task set _isWaiting
};

} // namespace App
