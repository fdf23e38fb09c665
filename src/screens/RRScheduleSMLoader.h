// The league schedule (state RRSchedule): one round at a time, with three
// tabs (the round's fixtures, the table as it stood at that round, the
// round's results), paged back and forth by buttons and swipes up to the
// current round. The table comes from the round's stored snapshot, so every
// round shows its own table. Created by SMManager.
#pragma once

#include "engine/scene/Ref.h"
#include "screens/SMLoader.h"

#include <utility>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace App {

class RRScheduleSMLoader : public SMLoader {
public:
    enum class SM : int32_t { Fixtures = 0, Table = 1, Results = 2 };

    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> roundTxt;
        engine::Ref<engine::Button> previousRoundBtn;
        engine::Ref<engine::Button> nextRoundBtn;
        engine::Ref<engine::Button> fixturesTabBtn;
        engine::Ref<engine::Button> tableTabBtn;
        engine::Ref<engine::Button> resultTabBtn;
        engine::Ref<engine::Image> fixturesTabImg;
        engine::Ref<engine::Image> tableTabImg;
        engine::Ref<engine::Image> resultTabImg;
        engine::Ref<engine::Image> lineImg;
        engine::Ref<engine::GameObject> fixtureContent;
        engine::Ref<engine::GameObject> tableContent;
        engine::Ref<engine::GameObject> resultContent;
        engine::Ref<engine::GameObject> tableItemHolder;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The screen of the running state, or null (the touch input pages with it).
    [[nodiscard]] static RRScheduleSMLoader* Ins();

    // The screen's build-up is the base's; this one builds the page of round `id`.
    using SMLoader::IEInit;
    [[nodiscard]] engine::Task IEInit(int id);
    void GoPreviousRound();
    void GoNextRound();
    void RunSM();

    [[nodiscard]] int RoundId() const noexcept { return _roundId; }
    [[nodiscard]] SM SelectedTab() const noexcept { return _cSM; }
    void SelectTab(SM tab) noexcept { _cSM = tab; }

    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

    static constexpr float SWIPE_MIN_LENGTH = 50.f;

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Task IERunSubState(SM tab);
    [[nodiscard]] engine::Task IERunSMFixtures() { return IERunSubState(SM::Fixtures); }
    [[nodiscard]] engine::Task IERunSMTable() { return IERunSubState(SM::Table); }
    [[nodiscard]] engine::Task IERunSMResults() { return IERunSubState(SM::Results); }
    void StartInit(int id);

    int _roundId = 0;
    int _curRoundId = 0;
    bool _isFirstTime = true;
    SM _cSM = SM::Table;
    engine::TaskHandle _initTask;
    Refs _refs;
};

} // namespace App
