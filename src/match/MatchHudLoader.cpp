/*
 * Gives the objects of a match screen their look once, then keeps the score bar current. Dress
 * places the top bar, the kick slots and the pause button, and swaps the icon and word templates
 * in the parts it is given. It also hangs a MatchHudLoader on the top bar, whose flag, name and
 * goal widgets BuildSide creates and hands back through reference parameters. From then on
 * LateUpdate pulls the match's ScoreBar through a Ref and Show writes what has changed. Nothing is
 * pushed from the match side, so a change there needs no call into this component.
 */
#include "match/MatchHudLoader.h"

#include "common/ColorPool.h"
#include "common/CurrentTexts.h"
#include "common/LabelFit.h"
#include "common/LabelShadow.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "match/MatchStateLoader.h"
#include "match/YellingTextLook.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSession.h"

namespace App {
namespace {

using engine::UiNode;

constexpr engine::Color BAR{0.05f, 0.08f, 0.16f, 0.88f};
constexpr engine::Color SLOT{1.f, 1.f, 1.f, 0.16f};
constexpr float ROW_HEIGHT = 96.f;
constexpr float SLOT_SIZE = 58.f;
constexpr float SLOT_STEP = 74.f;
constexpr float SLOTS_RIGHT = 150.f; // from the bar's right edge to the last slot
constexpr float PAUSE_SIZE = 120.f;

void Place(engine::GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos,
           glm::vec2 size)
{
    // Null parts are skipped, so Dress can pass a holder or bar without testing it first.
    if (!go)
        return;
    engine::RectTransform* rt = go->GetRectTransform();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    // Where the two anchors coincide this is the plain size. Where they are apart it is added to
    // the span between them, so {0, BAR_HEIGHT} means full width and a negative x insets the
    // rectangle.
    rt->sizeDelta = size;
}

// The y of a row's middle below the bar's top: home first, away under it.
float RowY(int row) { return -(24.f + ROW_HEIGHT * (static_cast<float>(row) + 0.5f)); }

// One team's flag, name and goals across the bar at `row`.
void BuildSide(engine::GameObject* bar, int row, engine::Image*& flag, engine::Text*& name, engine::Text*& goals)
{
    // Gives -72 for row 0 and -168 for row 1: two rows of 96 below a margin of 24, ending at 216
    // inside the BAR_HEIGHT of 230.
    const float y = RowY(row);
    UiNode("FlagFrame" + std::to_string(row)).Anchors({0, 1}, {0, 1}).Pivot({0, 0.5f}).Pos(32, y).Size(96, 66)
        .Image(LABEL_SHADOW, 4, false)
        .Child(UiNode("Flag").Stretch(3, 3, 3, 3).Image(engine::Color::White(), 0, false).Out(flag))
        .Build(bar);
    // Between the flag and the kick icons.
    const float nameLeft = 148.f;
    // Distance from the bar's right edge to the end of the name: past the last slot, the steps to
    // the first one, that slot's own width and a gap of 24. With five slots it is 150 + 296 + 58 +
    // 24 = 528.
    const float nameRight = SLOTS_RIGHT + SLOT_STEP * (MatchStateLoader::KICK_SLOTS - 1) + SLOT_SIZE + 24.f;
    // Anchored to both sides with its pivot at the left, so the width is the bar's less both
    // insets: 148 + 528 = 676 with five slots. A wider bar gives the room to the name, while the
    // slots and goals stay at the right.
    UiNode("Name" + std::to_string(row)).Anchors({0, 1}, {1, 1}).Pivot({0, 0.5f}).Pos(nameLeft, y)
        .Size(-(nameLeft + nameRight), ROW_HEIGHT).Label("", 46, engine::Color::White(), engine::TextAlign::MiddleLeft)
        .Out(name).Build(bar);
    UiNode("Goals" + std::to_string(row)).Anchors({1, 1}, {1, 1}).Pivot({1, 0.5f}).Pos(-28, y).Size(96, ROW_HEIGHT)
        .Label("0", 64, ToUiColor(ColorPool::Ins().Orange)).Out(goals).Build(bar);
    KeepOnOneLine(*name);
    goals->fontStyle = engine::FontStyle::Bold;
    CastLabelShadow(*name);
    CastLabelShadow(*goals);
}

// The five icon places of a row: faint discs that a kick's icon covers.
void LayOutSlots(engine::GameObject* holder, int row)
{
    // The holder is stretched over its parent first, because the slot positions below are measured
    // from the bar's top right corner.
    Place(holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (!holder)
        return;
    const std::vector<engine::GameObject*> slots = holder->Children();
    const int count = static_cast<int>(slots.size());
    for (int i = 0; i < count; ++i) {
        // Counted from the right, so child 0 is the leftmost slot. With five slots, slot 4 ends
        // 150 from the right edge and slot 0 ends 150 + 4 * 74 = 446 from it.
        const float fromRight = SLOTS_RIGHT + SLOT_STEP * static_cast<float>(count - 1 - i);
        Place(slots[size_t(i)], {1, 1}, {1, 1}, {1, 0.5f}, {-fromRight, RowY(row)}, {SLOT_SIZE, SLOT_SIZE});
        auto* disc = slots[size_t(i)]->AddComponent<engine::Image>();
        disc->color = SLOT;
        disc->cornerRadius = SLOT_SIZE / 2;
        disc->raycastTarget = false;
    }
}

engine::GameObject* KickIcon(const char* name, engine::Color color, engine::GameObject* slot)
{
    // An inset of 4 on each side leaves 50 of the slot's 58, and a radius of 25 makes that a
    // circle. The names passed in matter: MatchStateLoader::KickIcons counts an icon called
    // GreenKickIcon as a goal.
    return UiNode(name).Stretch(4, 4, 4, 4).Image(color, (SLOT_SIZE - 8) / 2, false).Build(slot);
}

} // namespace

// Must run before the parts are handed to the loader, since it replaces templates inside them, and
// after the plain templates have been assigned, or those would overwrite the ones set here.
void MatchHudLoader::Dress(MatchStateLoader& match, MatchStateLoader::Refs& parts)
{
    const ColorPool& colors = ColorPool::Ins();
    engine::GameObject* bar = parts.topBar.Get();
    if (bar) {
        Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, BAR_HEIGHT});
        auto* bg = bar->AddComponent<engine::Image>();
        bg->color = BAR;
        bg->raycastTarget = false;
        auto* hud = bar->AddComponent<MatchHudLoader>();
        hud->_match = &match;
        BuildSide(bar, 0, hud->_home.flag, hud->_home.name, hud->_home.goals);
        BuildSide(bar, 1, hud->_away.flag, hud->_away.name, hud->_away.goals);
    }
    if (engine::RectTransform* kicks = parts.topBarKicksRT.Get()) {
        kicks->anchorMin = {0, 0};
        kicks->anchorMax = {1, 1};
    }
    LayOutSlots(parts.homeKicksHolder.Get(), 0);
    LayOutSlots(parts.awayKicksHolder.Get(), 1);
    const engine::Color green = ToUiColor(colors.Green);
    const engine::Color red = ToUiColor(colors.Red);
    // The colour is captured by value because the template is called for later kicks, long after
    // this function's locals are gone.
    parts.greenKickIconPrefab = [green](engine::GameObject* slot) { return KickIcon("GreenKickIcon", green, slot); };
    parts.redKickIconPrefab = [red](engine::GameObject* slot) { return KickIcon("RedKickIcon", red, slot); };

    // The bottom bar holds only the pause button, in the corner clear of the ball.
    Place(parts.botBar.Get(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, PAUSE_SIZE + 64});
    if (engine::GameObject* pause = parts.pauseBtn.Get()) {
        // The button sits 32 from the corner. With its 120 and another 32 above it, it fills the
        // bottom bar's height of 184.
        Place(pause, {0, 0}, {0, 0}, {0, 0}, {32, 32}, {PAUSE_SIZE, PAUSE_SIZE});
        auto* face = pause->AddComponent<engine::Image>();
        face->color = {0.05f, 0.08f, 0.16f, 0.75f};
        face->cornerRadius = PAUSE_SIZE / 2;
        for (float x : {-17.f, 17.f})
            UiNode("Bar").Pos(x, 0).Size(20, 56).Image(engine::Color::White(), 4, false).Build(pause);
        // The listener holds a Ref instead of the bare reference, so a click that comes after the
        // match object is gone does nothing.
        engine::Ref<MatchStateLoader> owner(&match);
        pause->AddComponent<engine::Button>()->onClick.AddListener([owner] {
            if (owner)
                owner->OnPauseClicked();
        });
    }
    // The result word's band and blocker span the screen.
    if (parts.effectHolder)
        parts.effectHolder->GetRectTransform()->StretchToParent();
    parts.yellingTextPrefab = [](engine::GameObject* parent) {
        engine::GameObject* effect = YellingTextEffectLoader::Build(parent);
        YellingTextLook::Dress(effect);
        return effect;
    };
}

// Runs every frame, so each widget is written only when its value differs. A text can be asked
// what it shows; for the flag the last path is kept in shownFlag, which starts empty.
void MatchHudLoader::Show(Side& side, const std::string& flag, const std::string& name, const std::string& goals)
{
    if (side.flag && flag != side.shownFlag) {
        side.flag->SetSprite(flag);
        side.shownFlag = flag;
    }
    if (side.name && side.name->GetText() != name)
        side.name->SetText(name);
    if (side.goals && side.goals->GetText() != goals)
        side.goals->SetText(goals);
}

void MatchHudLoader::LateUpdate()
{
    MatchStateLoader* match = _match.Get();
    if (!match)
        return;
    // The names in the language of the moment: it may change while the match is paused.
    const MatchSession* app = MatchSession::Find();
    const Match* cur = app && app->CurMatch ? app->CurMatch.get() : nullptr;
    const Language& texts = CurrentTexts();
    const MatchStateLoader::ScoreBar& bar = match->GetScoreBar();
    Show(_home, bar.homeFlagImg, cur && cur->TeamA ? texts.TeamName(cur->TeamA->Id, bar.homeNameText) : bar.homeNameText,
         bar.homeGoalText);
    Show(_away, bar.awayFlagImg, cur && cur->TeamB ? texts.TeamName(cur->TeamB->Id, bar.awayNameText) : bar.awayNameText,
         bar.awayGoalText);
    // The user's team in orange, as on the schedules.
    const bool userHome = app && app->CurMatch && app->CurMatch->TeamA && app->CurMatch->TeamA->IsUser;
    const engine::Color orange = ToUiColor(ColorPool::Ins().Orange);
    if (_home.name)
        _home.name->color = userHome ? orange : engine::Color::White();
    if (_away.name)
        _away.name->color = userHome ? engine::Color::White() : orange;
}

} // namespace App
