#include "screens/DialogTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/ConfirmExitLeagueDialogLoader.h"
#include "screens/DebugDialogLoader.h"
#include "screens/EndLeagueDialogLoader.h"
#include "screens/EndmatchDialogLoader.h"
#include "screens/LoadingDialogLoader.h"
#include "screens/MessageDialogLoader.h"
#include "screens/SettingsDialogLoader.h"
#include "screens/IconArt.h"
#include "screens/UiStyle.h"

namespace App {
namespace {
using engine::UiNode;
using S = UiStyle;

constexpr float MESSAGE_HEIGHT = 260.f;

// Builds `tree` under `parent` inactive, lets `wire` add and set up the dialog
// component, then activates it (the dialog's creation hook runs then).
template <class Dialog, class Wire>
engine::GameObject* Assemble(engine::GameObject* parent, UiNode tree, Wire&& wire)
{
    engine::GameObject* root = tree.Active(false).Build(parent);
    Dialog* dialog = root->AddComponent<Dialog>();
    dialog->_windowRT = root->FindChild("Window");
    wire(*dialog);
    root->SetActive(true);
    return root;
}

// A label of a number with its caption, as the end-of-match rows show them.
UiNode StatRow(std::string name, std::string caption, engine::Text*& value)
{
    UiNode row(std::move(name));
    row.Size(0, S::ROW_HEIGHT)
        .Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
        .Child(UiNode("Caption").Stretch(S::MARGIN, 300).Label(std::move(caption), S::FONT_BODY, S::TEXT_MUTED,
                                                                engine::TextAlign::MiddleLeft))
        .Child(UiNode("Value").Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Pos(-S::MARGIN, 0).Size(260, 0)
                   .Label("0", S::FONT_HEADING, S::TEXT, engine::TextAlign::MiddleRight).Out(value));
    return row;
}

// The coin picture and count that both end dialogs show.
// The coin icon and counter. Both dialogs that carry them hide them when they
// open, so the row takes no height and leaves no gap above the button.
UiNode CoinRow(engine::Image*& coinImg, engine::Text*& coin)
{
    UiNode row("CoinRow");
    row.Size(0, 0)
        .Child(UiNode("CoinImg").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(S::MARGIN, 0)
                   .Size(72, 72).Image(S::Accent(), 36, false).Out(coinImg)
                   .Then([](engine::GameObject& go) { S::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::COIN); }))
        .Child(UiNode("CoinText").Stretch(150, S::MARGIN)
                   .Label("0", S::FONT_HEADING, S::Accent(), engine::TextAlign::MiddleLeft).Out(coin));
    return row;
}
} // namespace

engine::GameObject* DialogTemplates::Message(engine::GameObject* parent)
{
    engine::Text* msg = nullptr;
    engine::Button* close = nullptr;
    UiNode tree = S::DialogRoot("MsgDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, msg))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), close)));
    return Assemble<MessageDialogLoader>(parent, std::move(tree), [&](MessageDialogLoader& d) {
        d._msgText = msg;
        d._closeBtn = close;
    });
}

engine::GameObject* DialogTemplates::Confirm(engine::GameObject* parent)
{
    engine::Text* msg = nullptr;
    engine::Button* yes = nullptr;
    engine::Text* yesText = nullptr;
    engine::Button* close = nullptr;
    UiNode tree = S::DialogRoot("ConfirmDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, msg))
            .Child(S::ButtonNode("YesBtn", "Yes", S::Primary(), yes, yesText))
            .Child(S::ButtonNode("CloseBtn", "No", S::Neutral(), close)));
    return Assemble<ConfirmDialogLoader>(parent, std::move(tree), [&](ConfirmDialogLoader& d) {
        d._msgText = msg;
        d._yesBtn = yes;
        d._yesBtnText = yesText;
        d._closeBtn = close;
    });
}

engine::GameObject* DialogTemplates::ConfirmExitLeague(engine::GameObject* parent)
{
    engine::Text* msg = nullptr;
    engine::Button* saveQuit = nullptr;
    engine::Text* saveQuitText = nullptr;
    engine::Button* quit = nullptr;
    engine::Text* quitText = nullptr;
    engine::Button* close = nullptr;
    engine::Text* closeText = nullptr;
    UiNode tree = S::DialogRoot("ConfirmExitLeagueDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, msg))
            .Child(S::ButtonNode("SaveQuitBtn", "", S::Secondary(), saveQuit, saveQuitText))
            .Child(S::ButtonNode("QuitBtn", "", S::Danger(), quit, quitText))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), close, closeText)));
    return Assemble<ConfirmExitLeagueDialogLoader>(parent, std::move(tree), [&](ConfirmExitLeagueDialogLoader& d) {
        d._msgText = msg;
        d._saveQuitBtn = saveQuit;
        d._saveQuitBtnText = saveQuitText;
        d._quitBtn = quit;
        d._quitBtnText = quitText;
        d._closeBtn = close;
        d._closeBtnText = closeText;
    });
}

engine::GameObject* DialogTemplates::Settings(engine::GameObject* parent)
{
    engine::Text* title = nullptr;
    engine::Button* hidden = nullptr;
    engine::Button* music = nullptr;
    engine::Text* musicText = nullptr;
    engine::Button* sound = nullptr;
    engine::Text* soundText = nullptr;
    engine::Button* privacy = nullptr;
    engine::Button* quit = nullptr;
    engine::Text* quitText = nullptr;
    engine::InputField* code = nullptr;
    engine::Button* close = nullptr;
    engine::Text* closeText = nullptr;
    UiNode tree = S::DialogRoot("SettingsDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("TitleText", "Settings", S::FONT_TITLE, 120, title, S::Accent())
                       // The hidden area: invisible, over the title.
                       .Child(UiNode("HiddenBtn").Stretch().Image(engine::Color::Clear()).Add<engine::Button>()
                                  .With<engine::LayoutElement>([](engine::LayoutElement& e) { e.ignoreLayout = true; })
                                  .Out(hidden)))
            .Child(S::ButtonNode("MusicBtn", "", S::Secondary(), music, musicText))
            .Child(S::ButtonNode("SoundBtn", "", S::Secondary(), sound, soundText))
            .Child(S::ButtonNode("PrivacyBtn", "Privacy policy", S::Secondary(), privacy))
            .Child(S::ButtonNode("QuitBtn", "", S::Danger(), quit, quitText))
            .Child(S::FieldNode("HiddenInputField", "", code))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), close, closeText)));
    return Assemble<SettingsDialogLoader>(parent, std::move(tree), [&](SettingsDialogLoader& d) {
        d._musicBtn = music;
        d._musicBtnText = musicText;
        d._soundBtn = sound;
        d._soundBtnText = soundText;
        d._privacyBtn = privacy;
        d._quitBtn = quit;
        d._quitBtnText = quitText;
        d._hiddenBtn = hidden;
        d._hiddenInputField = code;
        d._closeBtn = close;
        d._closeBtnText = closeText;
        (void)title;
    });
}

engine::GameObject* DialogTemplates::Endmatch(engine::GameObject* parent)
{
    engine::Text* title = nullptr;
    engine::Text* goals = nullptr;
    engine::Text* saved = nullptr;
    engine::Text* missed = nullptr;
    engine::Text* coin = nullptr;
    engine::Image* coinImg = nullptr;
    engine::Button* close = nullptr;
    UiNode tree = S::DialogRoot("EndmatchDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("TitleText", "Full time", S::FONT_TITLE, 120, title, S::Accent()))
            .Child(StatRow("GoalRow", "Goals", goals))
            .Child(StatRow("SavedRow", "Saved", saved))
            .Child(StatRow("MissedRow", "Missed", missed))
            .Child(CoinRow(coinImg, coin))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), close)));
    return Assemble<EndmatchDialogLoader>(parent, std::move(tree), [&](EndmatchDialogLoader& d) {
        d._goalText = goals;
        d._savedText = saved;
        d._missedText = missed;
        d._coinText = coin;
        d._coinImg = coinImg;
        d._closeBtn = close;
        (void)title;
    });
}

engine::GameObject* DialogTemplates::EndLeague(engine::GameObject* parent)
{
    engine::Text* msg = nullptr;
    engine::Text* reward = nullptr;
    engine::Text* coin = nullptr;
    engine::Image* coinImg = nullptr;
    engine::Text* cup = nullptr;
    engine::Button* close = nullptr;
    UiNode tree = S::DialogRoot("EndLeagueDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_HEADING, 200, msg))
            .Child(S::TextRow("RewardText", "", S::FONT_BODY, 80, reward, S::TEXT_MUTED))
            .Child(CoinRow(coinImg, coin))
            .Child(UiNode("CupRow").Size(0, S::ROW_HEIGHT).Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
                       .Child(UiNode("CupImg").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(S::MARGIN, 0)
                                  .Size(72, 72).Image(S::Accent(), 12, false)
                                  .Then([](engine::GameObject& go) { S::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::CUP); }))
                       .Child(UiNode("CupText").Stretch(150, S::MARGIN)
                                  .Label("0", S::FONT_HEADING, S::TEXT, engine::TextAlign::MiddleLeft).Out(cup)))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), close)));
    return Assemble<EndLeagueDialogLoader>(parent, std::move(tree), [&](EndLeagueDialogLoader& d) {
        d._msgText = msg;
        d._rewardText = reward;
        d._coinText = coin;
        d._coinImg = coinImg;
        d._cupText = cup;
        d._closeBtn = close;
    });
}

engine::GameObject* DialogTemplates::Loading(engine::GameObject* parent)
{
    engine::Text* label = nullptr;
    UiNode tree = S::DialogRoot("LoadingDialog").Child(
        S::DialogWindow(600).Child(S::TextRow("LoadingText", "...", S::FONT_TITLE, 120, label)));
    return Assemble<LoadingDialogLoader>(parent, std::move(tree), [](LoadingDialogLoader&) {});
}

engine::GameObject* DialogTemplates::DebugPanel(engine::GameObject* parent)
{
    engine::Text* title = nullptr;
    engine::Button* defaultTab = nullptr;
    engine::Text* defaultTabText = nullptr;
    engine::Button* adTab = nullptr;
    engine::Text* adTabText = nullptr;
    engine::ScrollRect* defaultScroll = nullptr;
    engine::ScrollRect* adScroll = nullptr;
    engine::GameObject* defaultContent = nullptr;
    engine::GameObject* adContent = nullptr;
    engine::Button* restart = nullptr;
    engine::Button* simLeague = nullptr;
    engine::Text* simLeagueText = nullptr;
    engine::Button* simMatch = nullptr;
    engine::Text* simMatchText = nullptr;
    engine::GameObject* simGroup = nullptr;
    engine::Toggle* win = nullptr;
    engine::Toggle* draw = nullptr;
    engine::Toggle* lose = nullptr;
    engine::Toggle* custom = nullptr;
    engine::Toggle* reset = nullptr;
    engine::InputField* myGoals = nullptr;
    engine::InputField* oppoGoals = nullptr;
    engine::Button* saveScore = nullptr;
    engine::Button* smartKeeper = nullptr;
    engine::Text* smartKeeperText = nullptr;
    engine::InputField* coinField = nullptr;
    engine::Button* coinBtn = nullptr;
    engine::Button* quick = nullptr;
    engine::Text* quickText = nullptr;
    engine::Button* fakeBall = nullptr;
    engine::Text* fakeBallText = nullptr;
    engine::Button* hint = nullptr;
    engine::Text* hintText = nullptr;
    engine::Button* unlock = nullptr;
    engine::Text* unlockText = nullptr;
    engine::Button* close = nullptr;

    auto list = [](UiNode content) {
        content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0)
            .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& g) {
                g.padding = {0, 0, 0, S::GAP};
                g.spacing = S::GAP / 2;
                g.fitContentHeight = true;
            });
        return content;
    };
    auto integerField = [](engine::InputField& f) { f.contentType = engine::InputField::ContentType::IntegerNumber; };

    UiNode simulation = list(UiNode("MatchSimulationGroup"));
    simulation.Out(simGroup)
        .Child(S::ToggleRow("WinTgl", "User always wins", win))
        .Child(S::ToggleRow("DrawTgl", "User always draws", draw))
        .Child(S::ToggleRow("LoseTgl", "User always loses", lose))
        .Child(S::ToggleRow("CustomTgl", "Custom score", custom))
        .Child(S::ToggleRow("ResetTgl", "No forced result", reset))
        .Child(S::FieldNode("MyCustomGoalCountInputField", "User goals", myGoals))
        .Child(S::FieldNode("OppoCustomGoalCountInputField", "Opponent goals", oppoGoals))
        .Child(S::ButtonNode("SaveCustomGoalCountBtn", "Save custom score", S::Secondary(), saveScore));

    UiNode defaults = list(UiNode("Content"));
    defaults.Out(defaultContent)
        .Child(S::ButtonNode("RestartBtn", "Restart", S::Danger(), restart))
        .Child(S::RowButton("SimLeagueBtn", simLeague, simLeagueText))
        .Child(S::RowButton("SimMatchBtn", simMatch, simMatchText))
        .Child(std::move(simulation))
        .Child(S::RowButton("SmartKeeperBtn", smartKeeper, smartKeeperText))
        .Child(S::FieldNode("CoinInputField", "Coins", coinField))
        .Child(S::ButtonNode("CoinBtn", "Add coins", S::Primary(), coinBtn))
        .Child(S::RowButton("IsQuickMatchEnableBtn", quick, quickText))
        .Child(S::RowButton("CanSeeFakeBallBtn", fakeBall, fakeBallText))
        .Child(S::RowButton("CanSeeHintBtn", hint, hintText))
        .Child(S::RowButton("IsAllLeaguesUnlockedBtn", unlock, unlockText));

    UiNode ads = list(UiNode("Content"));
    engine::Text* adNote = nullptr;
    ads.Out(adContent).Child(S::TextRow("Note", "No ads in this build", S::FONT_BODY, S::ROW_HEIGHT, adNote, S::TEXT_MUTED));

    const float top = S::MARGIN + 100 + S::GAP + S::BUTTON_HEIGHT + S::GAP;
    const float bottom = S::MARGIN + S::BUTTON_HEIGHT + S::GAP;
    auto tabButton = [](std::string name, std::string label, engine::Button*& b, engine::Text*& t, float x) {
        UiNode node(std::move(name));
        node.Anchors({x, 1}, {x + 0.5f, 1}).Pivot({0.5f, 1}).Pos(0, -(S::MARGIN + 100 + S::GAP))
            .Size(-S::MARGIN * 1.5f, S::BUTTON_HEIGHT).Image(S::FIELD, S::BUTTON_RADIUS).Add<engine::Button>().Out(b)
            .Child(UiNode("Text").Stretch().Label(std::move(label), S::FONT_BUTTON, S::TEXT_DARK).Out(t));
        return node;
    };
    auto scroll = [&](std::string name, UiNode content, engine::ScrollRect*& out) {
        UiNode node(std::move(name));
        node.Stretch(S::MARGIN, S::MARGIN, top, bottom).Image(S::PANEL_INSET, S::BUTTON_RADIUS)
            .Add<engine::ScrollRect>().Out(out).Child(std::move(content));
        return node;
    };

    UiNode tree = S::DialogRoot("DebugDialog").Child(
        UiNode("Window").Stretch(40, 40, 160, 120).Image(S::PANEL, S::PANEL_RADIUS)
            .Child(UiNode("TitleText").TopStrip(S::MARGIN, 100).Label("", S::FONT_TITLE, S::Accent()).Out(title))
            .Child(tabButton("DefaultTabBtn", "Switches", defaultTab, defaultTabText, 0.f))
            .Child(tabButton("AdTabBtn", "Ads", adTab, adTabText, 0.5f))
            .Child(scroll("DefaultScrollRect", std::move(defaults), defaultScroll))
            .Child(scroll("AdScrollRect", std::move(ads), adScroll))
            .Child(S::ButtonNode("CloseBtn", "Close", S::Neutral(), close)
                       .Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, S::MARGIN).Size(-2 * S::MARGIN, S::BUTTON_HEIGHT)));
    return Assemble<DebugDialogLoader>(parent, std::move(tree), [&](DebugDialogLoader& dd) {
        integerField(*myGoals);
        integerField(*oppoGoals);
        integerField(*coinField);
        defaultScroll->content = defaultContent;
        adScroll->content = adContent;
        dd._titleText = title;
        dd._defaultTabBtn = defaultTab;
        dd._defaultTabBtnText = defaultTabText;
        dd._adTabBtn = adTab;
        dd._adTabBtnText = adTabText;
        dd._defaultScrollRect = defaultScroll;
        dd._adScrollRect = adScroll;
        dd._restartBtn = restart;
        dd._simLeagueBtn = simLeague;
        dd._simLeagueBtnText = simLeagueText;
        dd._simMatchBtn = simMatch;
        dd._simMatchBtnText = simMatchText;
        dd._matchSimulationGroup = simGroup;
        dd._winTgl = win;
        dd._drawTgl = draw;
        dd._loseTgl = lose;
        dd._customTgl = custom;
        dd._resetTgl = reset;
        dd._myCustomGoalCountInputField = myGoals;
        dd._oppoCustomGoalCountInputField = oppoGoals;
        dd._saveCustomGoalCountBtn = saveScore;
        dd._smartKeeperBtn = smartKeeper;
        dd._smartKeeperBtnText = smartKeeperText;
        dd._coinInputField = coinField;
        dd._coinBtn = coinBtn;
        dd._isQuickMatchEnableBtn = quick;
        dd._isQuickMatchEnableBtnText = quickText;
        dd._canSeeFakeBallBtn = fakeBall;
        dd._canSeeFakeBallBtnText = fakeBallText;
        dd._canSeeHintBtn = hint;
        dd._canSeeHintBtnText = hintText;
        dd._isAllLeaguesUnlockedBtn = unlock;
        dd._isAllLeaguesUnlockedBtnText = unlockText;
        dd._closeBtn = close;
    });
}

} // namespace App
