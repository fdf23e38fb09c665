// Filling one tournament item, and its template.
#include "screens/LeaguesSMLoader_ItemLoader.h"

#include "base/AppConstants.h"
#include "common/ColorPool.h"
#include "common/CurrentTexts.h"
#include "common/LocalText.h"
#include "common/TextFormat.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "persistence/ExtendedPrefs.h"
#include "screens/GUIManager.h"
#include "screens/IconArt.h"
#include "screens/ScreenStyle.h"
#include "screens/UiStyle.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKManager.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRManager.h"

#include <cstdio>
#include <tuple>
#include <utility>

namespace App {
namespace {

// Left inset of the name on items that have no GK league and therefore show no host flags.
constexpr float NAME_LEFT_WITHOUT_FLAGS = 40.f;
// The padlock's left edge lines up with the cup icon's (30 + 200 - 20 from the right).
constexpr float LOCK_LEFT_FROM_RIGHT = 210.f;
// With its left edge 210 from the row's right side, the padlock ends 114 from it.
constexpr float LOCK_SIZE = 96.f;

// Moves the left edge of a rect stretched across its parent, keeping the right edge.
void SetLeftInset(engine::RectTransform& rt, float left)
{
    // Assumes a centred pivot, where the left inset is position minus half the size delta. For
    // example, position 25 and size delta -550 give 300; moving to 40 makes the shift -260, the
    // size delta -290 and the position -105. The left inset is then -105 + 145 = 40, and the right
    // one is still 250.
    const float oldLeft = rt.anchoredPosition.x - rt.sizeDelta.x / 2.f;
    const float shift = left - oldLeft;
    rt.sizeDelta.x -= shift;
    rt.anchoredPosition.x += shift / 2.f;
}

// The object to hide with a flag: its frame when it sits in one.
engine::GameObject& FrameOf(engine::Image& flag)
{
    engine::GameObject& go = *flag.GetGameObject();
    // The frame is recognised by its name ending in "Frame". Renaming it would hide the flag's
    // picture and leave the frame standing.
    engine::Transform* parent = go.GetTransform().Parent();
    if (parent && parent->GetGameObject().Name().ends_with("Frame"))
        return parent->GetGameObject();
    return go;
}

void ShowMessage(const std::string& message)
{
    // Without a GUIManager the message is dropped and the tap has no visible effect.
    if (GUIManager* gui = GUIManager::Ins())
        gui->LoadMsgDialog(message);
}

} // namespace

// Puts the item into a blank state, from which IEInit switches on what its league needs.
// CreateTemplate activates the item before the list assigns a league, so this runs ahead of
// IEInit; running it later would wipe the filled item.
void LeaguesSMLoader_ItemLoader::Awake()
{
    if (_refs.bgImg)
        _refs.bgImg->color = engine::Color::White();
    if (_refs.hostObj)
        _refs.hostObj->SetActive(false);
    if (_refs.host1Img)
        _refs.host1Img->SetSprite("");
    if (_refs.host2Img)
        _refs.host2Img->SetSprite("");
    if (_refs.cup)
        _refs.cup->SetActive(false);
    if (_refs.lockObj)
        _refs.lockObj->SetActive(false);
    if (_refs.percentText) {
        _refs.percentText->SetEnabled(false);
        _refs.percentText->SetText("");
    }
}

// Turns a fraction into percent text: 0.125 becomes 12.5 and gives "12.5%", and 0.25 gives "25%".
// Exactly zero gives an empty text instead of "0%". The %.7g format keeps up to seven significant
// digits and drops trailing zeros.
std::string LeaguesSMLoader_ItemLoader::GetProgressPercent(float param)
{
    if (param == 0.f)
        return "";
    const float percent = param * 100.f;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(percent));
    return std::string(buffer) + "%";
}

engine::Task LeaguesSMLoader_ItemLoader::IEInit()
{
    if (_refs.le && GetGameObject()->GetRectTransform()) {
        // Passes the row's own height to the layout as a minimum, so the list does not squeeze the
        // item below it.
        _refs.le->minHeight = GetGameObject()->GetRectTransform()->sizeDelta.y;
    }
    const ColorPool& colors = ColorPool::Ins();
    // Both kinds are handled through their common base; the cast gives the two branches one type.
    // If both were set, the GK league would win.
    Single::League* league = MyGKLeague ? static_cast<Single::League*>(MyGKLeague.get()) : MyRRLeague.get();
    if (!league) {
        // An item without a league keeps the blank state from Awake, yet still takes one frame,
        // like a filled one.
        co_await engine::NextFrame{};
        co_return;
    }
    if (_refs.nameText) {
        LocalText::BindLeagueName(_refs.nameText, league->Id, league->Name);
        // Without host flags the name starts where the flags would.
        if (!MyGKLeague)
            SetLeftInset(*_refs.nameText->GetGameObject()->GetRectTransform(), NAME_LEFT_WITHOUT_FLAGS);
    }

    if (MyGKLeague && _refs.hostObj) {
        _refs.hostObj->SetActive(true);
        const std::string& host = MyGKLeague->Host;
        // Host holds one name or two separated by a comma. "A,B" has its comma at 1, giving "A"
        // and "B". Without a comma, find returns npos, so the first substr takes the whole string
        // and the second flag is hidden.
        const size_t comma = host.find(',');
        if (_refs.host1Img)
            _refs.host1Img->SetSprite(std::string(AppConstants::FLAGS_PATH) + host.substr(0, comma));
        if (_refs.host2Img) {
            if (comma != std::string::npos)
                _refs.host2Img->SetSprite(std::string(AppConstants::FLAGS_PATH) + host.substr(comma + 1));
            else // the flag goes with its frame
                FrameOf(*_refs.host2Img).SetActive(false);
        }
    }

    // Both branches below add a listener, so old ones are cleared first; a second run would
    // otherwise answer one tap twice.
    if (_refs.btn)
        _refs.btn->onClick.RemoveAllListeners();
    if (league->IsUnlocked()) {
        if (_refs.nameText)
            _refs.nameText->color = ToUiColor(colors.Blue_Light);
        if (_refs.bgImg)
            _refs.bgImg->color = engine::Color::White();
        if (_refs.btn) {
            // The listener captures a Ref and tests it on each tap, as the item may be gone by
            // then; a captured raw this could not be tested.
            engine::Ref<LeaguesSMLoader_ItemLoader> self(this);
            _refs.btn->onClick.AddListener([self] {
                if (!self)
                    return;
                // Both league pointers are passed on, and the list fills just one of them,
                // according to the mode.
                if (auto* mode = Single::ModeManager::Ins())
                    self->StartCoroutine(mode->IESelectLeague(self->MyGKLeague, self->MyRRLeague));
            });
        }
        if (_refs.cup)
            _refs.cup->SetActive(true);
        // The win count is stored under the league's id plus a suffix; a tournament with no stored
        // count shows 0.
        if (_refs.cupCountTxt)
            _refs.cupCountTxt->SetText(std::to_string(
                Legacy::ExtendedPrefs::GetInt(league->Id + AppConstants::LEAGUE_CUP_COUNT_SUFFIX, 0)));
        // Progress appears when there is a saved run. A saved run at zero progress still shows no
        // figure, since GetProgressPercent returns an empty text for it.
        if (league->HasSavedData() && _refs.percentText) {
            _refs.percentText->SetEnabled(true);
            _refs.percentText->SetText(GetProgressPercent(league->GetProgress()));
        }
    } else {
        if (_refs.nameText)
            _refs.nameText->color = engine::Color::White();
        // A locked item keeps its cup counter and percentage hidden, as Awake left them, and shows
        // the padlock in their column.
        if (_refs.bgImg)
            _refs.bgImg->color = ToUiColor(colors.Grey);
        if (_refs.lockObj)
            _refs.lockObj->SetActive(true);
        // The tournament to win is of the same kind; one missing from the
        // list leaves the name empty.
        std::string requiredId;
        std::string required;
        // The required id is looked up in the manager of the item's own kind. Id and name are
        // copied into strings, so the tap listener does not depend on the league object or the
        // manager.
        if (MyGKLeague) {
            if (auto* gk = Single::GKManager::Ins())
                if (auto req = gk->GetLeagueByID(league->RequiredLeagueId))
                    std::tie(requiredId, required) = std::pair(req->Id, req->Name);
        } else if (auto* rr = Single::RRManager::Ins()) {
            if (auto req = rr->GetLeagueByID(league->RequiredLeagueId))
                std::tie(requiredId, required) = std::pair(req->Id, req->Name);
        }
        // Worded when tapped: the language may have changed since the list was built.
        if (_refs.btn)
            _refs.btn->onClick.AddListener([requiredId, required] {
                const Language& texts = CurrentTexts();
                ShowMessage(FormatText(texts.MsgDialog_LeagueNotAvailable, texts.LeagueName(requiredId, required)));
            });
    }
    // Yields one frame per item, which spreads the building of a long list over several frames.
    co_await engine::NextFrame{};
}

engine::GameObject* LeaguesSMLoader_ItemLoader::CreateTemplate(engine::GameObject* parent)
{
    Refs r;
    engine::Button* btn = nullptr;
    engine::LayoutElement* le = nullptr;
    engine::GameObject* hostObj = nullptr;
    engine::Ref<engine::Image> host1;
    engine::Ref<engine::Image> host2;
    engine::GameObject* cup = nullptr;
    // Positions in the row depend on each other. The flags are 120 wide and the second starts at
    // 130, so the host block spans 30 to 280 and the name begins at 300. On the right the name
    // stops 250 from the edge, clear of the cup column at 30 to 230. Vertically the cup covers -10
    // to 70 around the row's centre and the percentage -75 to -15, so they do not touch.
    engine::GameObject* root =
        ScreenStyle::ListRow("SLeagueItem", 200).Active(false).Add<engine::Button>().Out(r.bgImg).Out(btn).Out(le)
            .Child(engine::UiNode("Host").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(30, 0).Size(250, 110).Out(hostObj)
                       .Child(ScreenStyle::FlagFrame("Host1", 120, 80, host1).Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}))
                       .Child(ScreenStyle::FlagFrame("Host2", 120, 80, host2).Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f})
                                  .Pos(130, 0)))
            .Child(engine::UiNode("Name").Stretch(300, 250, 0, 0).Label("", 56, engine::Color::White(), engine::TextAlign::MiddleLeft)
                       .Out(r.nameText))
            // The win counter: a cup with the number beside it.
            .Child(engine::UiNode("Cup").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-30, 30).Size(200, 80).Out(cup)
                       .Child(engine::UiNode("Icon").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(20, 0).Size(72, 72)
                                  .Image(UiStyle::Accent(), 12, false)
                                  .Then([](engine::GameObject& go) { UiStyle::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::CUP); }))
                       .Child(engine::UiNode("CupCount").Stretch(104, 0, 0, 0).Label("0", 48, ToUiColor(ColorPool::Ins().Orange_Dark), engine::TextAlign::MiddleLeft)
                                  .Out(r.cupCountTxt)))
            .Child(engine::UiNode("Percent").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-30, -45).Size(200, 60)
                       .Label("", 40, ToUiColor(ColorPool::Ins().Blue_Light)).Out(r.percentText))
            // A locked item has no counter: the padlock stands in the cup's column, centred in the row.
            .Child(engine::UiNode("Lock").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({0, 0.5f}).Pos(-LOCK_LEFT_FROM_RIGHT, 0)
                       .Size(LOCK_SIZE, LOCK_SIZE).Image(UiStyle::PANEL, 16, false).Active(false).Out(r.lockObj)
                       .Then([](engine::GameObject& go) { UiStyle::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::PADLOCK); }))
            .Build(parent);
    auto* item = root->AddComponent<LeaguesSMLoader_ItemLoader>();
    // The plain pointers and the two flag references join the rest here, after Build has filled
    // them.
    r.btn = btn;
    r.le = le;
    r.hostObj = hostObj;
    r.host1Img = host1;
    r.host2Img = host2;
    r.cup = cup;
    item->SetRefs(std::move(r));
    // Awake works through _refs, so the item is activated once SetRefs has run. The item comes
    // back blank; the list then assigns its league and runs IEInit.
    root->SetActive(true);
    return root;
}

} // namespace App
