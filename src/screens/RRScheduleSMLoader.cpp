// Rounds, tabs and the table of the league schedule.
#include "screens/RRScheduleSMLoader.h"

#include "common/ColorPool.h"
#include "common/LabelShadow.h"
#include "common/LocalText.h"
#include "common/TextFormat.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "match/MatchInfoLoader.h"
#include "screens/RRScheduleSMLoader_TableItemLoader.h"
#include "screens/ScreenStyle.h"
#include "tournaments/RRManager.h"

#include <cmath>

namespace App {
namespace {

// Takes the component's whole object in or out of view; a null component is ignored, so callers
// can pass any reference's Get() unchecked.
void SetShown(engine::Component* c, bool shown)
{
    if (c)
        c->GetGameObject()->SetActive(shown);
}

void SetShown(engine::GameObject* o, bool shown)
{
    if (o)
        o->SetActive(shown);
}

// Empties a list before a page is rebuilt; the holder itself stays, since the references to it are
// kept for the next page.
void ClearChildren(engine::GameObject* holder)
{
    if (!holder)
        return;
    for (engine::GameObject* child : holder->Children())
        engine::Destroy(child);
}

} // namespace

RRScheduleSMLoader* RRScheduleSMLoader::Ins()
{
    // Without a current world there is nothing to search, so that is tested before the lookup.
    return engine::World::HasCurrent() ? engine::FindObjectOfType<RRScheduleSMLoader>() : nullptr;
}

void RRScheduleSMLoader::Awake()
{
    SMLoader::Awake();
    const ColorPool& colors = ColorPool::Ins();
    if (_refs.roundTxt)
        _refs.roundTxt->color = ToUiColor(colors.Orange);
    if (_refs.lineImg)
        _refs.lineImg->color = ToUiColor(colors.Red);
    // All three tabs start in the unselected colour; IERunSubState paints the selected one red and
    // turns it back when it is left.
    for (auto* img : {&_refs.fixturesTabImg, &_refs.tableTabImg, &_refs.resultTabImg})
        if (*img)
            (*img)->color = ToUiColor(colors.Blue_Dark);
    // The listeners hold a checked reference instead of a bare `this`, so a click that arrives
    // after the screen is gone does nothing.
    engine::Ref<RRScheduleSMLoader> self(this);
    if (_refs.previousRoundBtn)
        _refs.previousRoundBtn->onClick.AddListener([self] { if (self) self->GoPreviousRound(); });
    if (_refs.nextRoundBtn)
        _refs.nextRoundBtn->onClick.AddListener([self] { if (self) self->GoNextRound(); });
    // Tab clicks only write _cSM. The running IERunSubState notices the change on its next pass
    // and does the switching, so no click starts a coroutine.
    if (_refs.fixturesTabBtn)
        _refs.fixturesTabBtn->onClick.AddListener([self] { if (self) self->_cSM = SM::Fixtures; });
    if (_refs.tableTabBtn)
        _refs.tableTabBtn->onClick.AddListener([self] { if (self) self->_cSM = SM::Table; });
    if (_refs.resultTabBtn)
        _refs.resultTabBtn->onClick.AddListener([self] { if (self) self->_cSM = SM::Results; });
}

void RRScheduleSMLoader::StartInit(int id)
{
    // A page turned while the last one is still building replaces it.
    StopCoroutine(_initTask);
    _initTask = StartCoroutine(IEInit(id));
}

void RRScheduleSMLoader::GoPreviousRound()
{
    // Rounds count from 1, so the first one has no predecessor. The test is repeated here because
    // callers other than the button, which is hidden then, can reach this method.
    if (_roundId != 1)
        StartInit(_roundId - 1);
}

void RRScheduleSMLoader::GoNextRound()
{
    // The current round is the last page; IEInit refreshes _curRoundId each time it builds one.
    if (_roundId != _curRoundId)
        StartInit(_roundId + 1);
}

// Builds the page of one round in two parts around a short wait: results and table rows first,
// then scroll position, fixtures and buttons. StartInit can stop it at the wait, and the next run
// begins by clearing whatever was built.
engine::Task RRScheduleSMLoader::IEInit(int id)
{
    ClearChildren(_refs.resultContent.Get());
    ClearChildren(_refs.tableItemHolder.Get());
    // Only the header goes here: the scrolling list that holds the rows is also a child of
    // tableContent and must survive from page to page.
    if (_refs.tableContent)
        for (engine::GameObject* child : _refs.tableContent->Children())
            if (child->Name() == "Header")
                engine::Destroy(child);
    ClearChildren(_refs.fixtureContent.Get());

    auto* rr = Single::RRManager::Ins();
    _roundId = id;
    // Without a current round the requested one counts as the last, which keeps the way forward
    // closed.
    _curRoundId = rr && rr->CurRound() ? rr->CurRound()->Id : id;
    LocalText::Bind(_refs.roundTxt, [id](const Language& l) { return FormatText(l.RRScheduleSM_RoundText, std::to_string(id)); });

    Single::RRRound* r = rr ? rr->GetRoundById(id) : nullptr;
    // A round that cannot be found leaves both `done` and `hasFixtures` false, so the page then
    // offers only the table tab.
    const bool done = r && r->IsDone;
    if (done) {
        int i = 0;
        // The row index grows only for matches that exist, so a null entry leaves no gap in the
        // numbering.
        for (const MatchPtr& match : r->Matches)
            if (match)
                MatchInfoLoader::CreateRow(_refs.resultContent.Get())->Init(*match, i++, true);
    }
    SetShown(_refs.resultTabBtn.Get(), done);
    // Hidden even if this tab is selected: the loop in IERunSubState switches the selected area on
    // again in its next pass.
    SetShown(_refs.resultContent.Get(), false);

    if (_refs.tableContent) {
        engine::GameObject* header = RRScheduleSMLoader_TableItemLoader::CreateTemplate(_refs.tableContent.Get());
        // The clearing step above finds the old header by this name, so both must stay the same.
        header->SetName("Header");
        header->SetSiblingIndex(0);
        // An empty optional makes the row show the column headings instead of a team.
        header->GetComponent<RRScheduleSMLoader_TableItemLoader>()->Init(std::nullopt, this, 0);
    }
    int mineIndex = -1;
    int rowCount = 0;
    if (r && _refs.tableItemHolder && !r->SnapshotTeams.empty()) {
        const std::string& snapshot = r->SnapshotTeams;
        size_t start = 0;
        // Cuts the snapshot at each '/': "a/b" gives record "a" as row 0 and "b" as row 1, where
        // the missing separator ends the loop.
        while (start <= snapshot.size()) {
            size_t at = snapshot.find('/', start);
            std::string record = snapshot.substr(start, at == std::string::npos ? std::string::npos : at - start);
            engine::GameObject* row = RRScheduleSMLoader_TableItemLoader::CreateTemplate(_refs.tableItemHolder.Get());
            auto* item = row->GetComponent<RRScheduleSMLoader_TableItemLoader>();
            item->Init(record, this, rowCount);
            // IsMine is known only after Init has read the record, and the row number is kept for
            // scrolling below.
            if (item->IsMine)
                mineIndex = rowCount;
            ++rowCount;
            if (at == std::string::npos)
                break;
            start = at + 1;
        }
    }

    // Everything above runs without a break; the list is measured only after this wait. A page
    // replaced meanwhile ends here and never reaches the steps below.
    co_await engine::WaitForSeconds{0.1};

    // Scroll so that the user's row is in view: the top half of the table
    // shows from the top, the rest from its middle.
    if (_refs.tableItemHolder && mineIndex >= 0) {
        // 80 is the preferred height given to each row by its template; the two must change
        // together. It serves alone when the holder has no layout group.
        float rowStep = 80.f;
        float h = rowStep * static_cast<float>(rowCount);
        if (auto* layout = _refs.tableItemHolder->GetComponent<engine::VerticalLayoutGroup>()) {
            rowStep += layout->spacing;
            h = layout->ContentHeight();
        }
        const float y = rowStep * static_cast<float>(mineIndex);
        // With 20 rows of 80 and no spacing, h is 1600: row 9 starts at 720, below 800, and leaves
        // the list at the top, while row 10 starts at 800 and scrolls it to 800.
        const float offset = std::fabs(y) < h / 2.f ? 0.f : h / 2.f;
        // The scroll view sets its own offset where there is one; otherwise the list is shifted
        // directly.
        if (auto* scroll = _refs.tableItemHolder->GetComponentInParent<engine::ScrollRect>())
            scroll->SetScrollOffset(offset);
        else if (auto* rt = _refs.tableItemHolder->GetRectTransform())
            rt->anchoredPosition = {offset == 0.f ? 0.f : rt->anchoredPosition.x, offset};
    }
    // Comes after the scrolling, so the table is placed before the tab loop shows it again.
    SetShown(_refs.tableContent.Get(), false);

    const bool hasFixtures = r && !r->IsDone;
    if (hasFixtures) {
        int i = 0;
        for (const MatchPtr& match : r->Matches)
            if (match)
                MatchInfoLoader::CreateRow(_refs.fixtureContent.Get())->Init(*match, i++, false);
    }
    SetShown(_refs.fixturesTabBtn.Get(), hasFixtures);
    SetShown(_refs.fixtureContent.Get(), false);

    // The same limits as in GoPreviousRound and GoNextRound, so a visible arrow always has a page
    // to turn to.
    SetShown(_refs.previousRoundBtn.Get(), _roundId != 1);
    SetShown(_refs.nextRoundBtn.Get(), _roundId != _curRoundId);

    // The tab loop is started only once and then keeps itself going; later pages just change _cSM.
    // Another RunSM per page would leave several loops switching the same areas.
    if (_isFirstTime) {
        _cSM = SM::Table;
        RunSM();
    } else if ((_cSM == SM::Fixtures && !hasFixtures) || (_cSM == SM::Results && !done)) {
        // A round without that tab shows its table (a hidden Results tab would
        // otherwise leave an empty page).
        _cSM = SM::Table;
    }
    // Cleared only after the wait, so if the first page is replaced before this point, its
    // successor still starts the tab loop.
    _isFirstTime = false;
    co_await IEEnter();
}

// Starts the loop of the selected tab; called for the first page and then by each loop as it ends,
// which forms an endless chain.
void RRScheduleSMLoader::RunSM()
{
    StartCoroutine(IERunSubState(_cSM));
}

// Runs one tab for as long as it is selected. Going from Table to Results, the Table task turns
// its tab blue, hides the table and starts the task for Results.
engine::Task RRScheduleSMLoader::IERunSubState(SM tab)
{
    const ColorPool& colors = ColorPool::Ins();
    engine::Ref<engine::Image> img = tab == SM::Fixtures ? _refs.fixturesTabImg : tab == SM::Table ? _refs.tableTabImg : _refs.resultTabImg;
    engine::Ref<engine::GameObject> area =
        tab == SM::Fixtures ? _refs.fixtureContent : tab == SM::Table ? _refs.tableContent : _refs.resultContent;
    if (img)
        img->color = ToUiColor(colors.Red);
    while (_cSM == tab) {
        // Tested each frame and not just once, because IEInit hides the areas while this loop is
        // running.
        if (area && !area->IsActiveSelf())
            area->SetActive(true);
        co_await engine::NextFrame{};
    }
    if (img)
        img->color = ToUiColor(colors.Blue_Dark);
    if (area)
        area->SetActive(false);
    // Started after the old area is hidden, and reads _cSM afresh, so the latest choice wins if
    // several were made in one frame.
    RunSM();
}

engine::GameObject* RRScheduleSMLoader::CreateTemplate(engine::GameObject* parent)
{
    engine::GameObject* mid = nullptr;
    engine::Text* roundTxt = nullptr;
    engine::Button *prev = nullptr, *next = nullptr, *fixBtn = nullptr, *tableBtn = nullptr, *resBtn = nullptr;
    engine::Image *fixImg = nullptr, *tableImg = nullptr, *resImg = nullptr, *line = nullptr;
    engine::GameObject *fixtures = nullptr, *table = nullptr, *results = nullptr, *viewport = nullptr;
    engine::Ref<engine::GameObject> holder;
    engine::GameObject *fixturesList = nullptr, *resultsList = nullptr;
    // Button and image sit on the same node, so the image handed out is the one recoloured on
    // selection.
    auto tab = [](const char* name, float x, engine::Button*& btn, engine::Image*& img) {
        engine::UiNode node(name);
        node.Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.5f, 1.f}).Pos(x, -140).Size(400, 100).Image(engine::Color::White(), 16)
            .Add<engine::Button>().Out(btn).Out(img)
            .Child(engine::UiNode("Text").Stretch().Label(name, 48, engine::Color::White()));
        return node;
    };
    auto arrow = [](const char* name, const char* label, float x, engine::Button*& btn) {
        engine::UiNode node(name);
        node.Anchors({0.5f, 1.f}, {0.5f, 1.f}).Pivot({0.5f, 1.f}).Pos(x, 0).Size(120, 120)
            .Image({0.08f, 0.2f, 0.45f, 1.f}, 60).Add<engine::Button>().Out(btn)
            .Child(engine::UiNode("Text").Stretch().Label(label, 64, engine::Color::White()));
        return node;
    };
    auto area = [](const char* name, engine::GameObject*& out) {
        engine::UiNode node(name);
        node.Stretch(0, 0, 260, 0).Out(out);
        return node;
    };
    // Pinned to the top edge with no height of its own: the layout group fits the height to the
    // rows, and the list grows downwards.
    auto list = [](const char* name, engine::GameObject*& out) {
        engine::UiNode node(name);
        node.Anchors({0.f, 1.f}, {1.f, 1.f}).Pivot({0.5f, 1.f}).Size(0, 0)
            .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& v) {
                v.spacing = 8.f;
                v.fitContentHeight = true;
            })
            .Out(out);
        return node;
    };
    engine::GameObject* root =
        engine::UiNode("RRScheduleSM").Stretch().Active(false)
            // A phone-wide column, centred on wide windows, so the table keeps its columns together.
            .Child(engine::UiNode("Mid").Anchors({0.5f, 0.f}, {0.5f, 1.f}).Pivot({0.5f, 0.5f}).Pos(0, 30).Size(1020, -460).Out(mid)
                       .Child(arrow("PreviousRound", "<", -380, prev))
                       .Child(ScreenStyle::Title("Round", 0, 120, 72, 230).Out(roundTxt))
                       .Child(arrow("NextRound", ">", 380, next))
                       // A round has either fixtures (not played yet) or results, never both:
                       // they share one place beside the table, so no tab moves or leaves a gap.
                       .Child(tab("Table", -210, tableBtn, tableImg))
                       .Child(tab("Fixtures", 210, fixBtn, fixImg))
                       .Child(tab("Results", 210, resBtn, resImg))
                       .Child(engine::UiNode("Line").TopStrip(245, 8).Image(engine::Color::White(), 0, false).Out(line))
                       .Child(area("FixtureContent", fixtures).Child(list("List", fixturesList)))
                       .Child(area("TableContent", table)
                                  // As wide as the header row above it, so the columns line up.
                                  .Child(ScreenStyle::ScrollList("Rows", 90, 0, holder, 0).Out(viewport)))
                       .Child(area("ResultContent", results).Child(list("List", resultsList))))
            .Build(parent);
    // Needs both the viewport and its list, so it has to follow Build.
    ScreenStyle::AttachScroll(viewport, holder.Get());
    auto* loader = root->AddComponent<RRScheduleSMLoader>();
    loader->_mid = mid;
    Refs r;
    r.roundTxt = roundTxt;
    r.previousRoundBtn = prev;
    r.nextRoundBtn = next;
    r.fixturesTabBtn = fixBtn;
    r.tableTabBtn = tableBtn;
    r.resultTabBtn = resBtn;
    r.fixturesTabImg = fixImg;
    r.tableTabImg = tableImg;
    r.resultTabImg = resImg;
    r.lineImg = line;
    // For fixtures and results the inner list is what gets filled, shown and hidden. For the table
    // it is the whole area, so that the header disappears together with the rows.
    r.fixtureContent = fixturesList;
    r.tableContent = table;
    r.resultContent = resultsList;
    r.tableItemHolder = holder;
    loader->SetRefs(std::move(r));
    root->SetActive(true);
    return root;
}

} // namespace App
