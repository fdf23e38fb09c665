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
#include "common/LabelFit.h"
#include "common/LabelShadow.h"
#include "common/LocalText.h"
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
UiNode StatRow(std::string name, std::string Language::*caption, engine::Text*& value)
{
    UiNode row(std::move(name));
    row.Size(0, S::ROW_HEIGHT)
        .Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
        .Child(UiNode("Caption").Stretch(S::MARGIN, 300).Label("", S::FONT_BODY, S::TEXT_MUTED,
                                                                engine::TextAlign::MiddleLeft)
                   .Then([caption](engine::GameObject& go) { LocalText::Bind(go.GetComponent<engine::Text>(), caption); }))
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

// The coins a match earned: the coin icon, its caption and the amount.
UiNode CoinStatRow(engine::Image*& coinImg, engine::Text*& caption, engine::Text*& coin)
{
    UiNode row("CoinRow");
    row.Size(0, S::ROW_HEIGHT)
        .Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
        .Child(UiNode("CoinImg").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(S::MARGIN, 0)
                   .Size(64, 64).Image(S::Accent(), 32, false).Out(coinImg)
                   .Then([](engine::GameObject& go) { S::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::COIN); }))
        .Child(UiNode("Caption").Stretch(S::MARGIN + 84, 300).Label("", S::FONT_BODY, S::TEXT_MUTED,
                                                                     engine::TextAlign::MiddleLeft).Out(caption))
        .Child(UiNode("Value").Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Pos(-S::MARGIN, 0).Size(260, 0)
                   .Label("0", S::FONT_HEADING, S::Accent(), engine::TextAlign::MiddleRight).Out(coin));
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
    engine::Text* noText = nullptr;
    UiNode tree = S::DialogRoot("ConfirmDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, msg))
            .Child(S::ButtonNode("YesBtn", "", S::Primary(), yes, yesText))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), close, noText)));
    return Assemble<ConfirmDialogLoader>(parent, std::move(tree), [&](ConfirmDialogLoader& d) {
        LocalText::Bind(yesText, &Language::ConfirmDialog_YesBtnText);
        LocalText::Bind(noText, &Language::ConfirmDialog_NoBtnText);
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
    engine::Text* privacyText = nullptr;
    engine::Button* language = nullptr;
    engine::Text* languageText = nullptr;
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
            .Child(S::ButtonNode("LanguageBtn", "", S::Secondary(), language, languageText))
            .Child(S::ButtonNode("PrivacyBtn", "", S::Secondary(), privacy, privacyText))
            .Child(S::ButtonNode("QuitBtn", "", S::Danger(), quit, quitText))
            .Child(S::FieldNode("HiddenInputField", "", code))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), close, closeText)));
    return Assemble<SettingsDialogLoader>(parent, std::move(tree), [&](SettingsDialogLoader& d) {
        d._musicBtn = music;
        d._musicBtnText = musicText;
        d._soundBtn = sound;
        d._soundBtnText = soundText;
        d._privacyBtn = privacy;
        d._privacyBtnText = privacyText;
        d._languageBtn = language;
        d._languageBtnText = languageText;
        d._quitBtn = quit;
        d._quitBtnText = quitText;
        d._hiddenBtn = hidden;
        d._hiddenInputField = code;
        d._closeBtn = close;
        d._closeBtnText = closeText;
        d._titleText = title;
    });
}

engine::GameObject* DialogTemplates::Endmatch(engine::GameObject* parent)
{
    engine::Text* title = nullptr;
    engine::Image* homeFlag = nullptr;
    engine::Image* awayFlag = nullptr;
    engine::Text* homeName = nullptr;
    engine::Text* awayName = nullptr;
    engine::Text* score = nullptr;
    engine::Text* result = nullptr;
    engine::Text* goals = nullptr;
    engine::Text* saved = nullptr;
    engine::Text* missed = nullptr;
    engine::Text* coin = nullptr;
    engine::Text* coinCaption = nullptr;
    engine::Image* coinImg = nullptr;
    engine::Button* close = nullptr;
    // One side of the score: the flag over the team's name.
    auto side = [](const char* prefix, float x, engine::Image*& flag, engine::Text*& name) {
        UiNode node(std::string(prefix) + "Side");
        node.Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Pos(x, 0).Size(300, 200)
            .Child(UiNode(std::string(prefix) + "FlagFrame").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Pos(0, -8)
                       .Size(150, 102).Image(LABEL_SHADOW, 6, false)
                       .Child(UiNode(std::string(prefix) + "Flag").Stretch(4, 4, 4, 4).Image(engine::Color::White(), 0, false)
                                  .Out(flag)))
            .Child(UiNode(std::string(prefix) + "Name").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, 8).Size(0, 70)
                       .Label("", S::FONT_BODY, S::TEXT).Out(name)
                       .Then([](engine::GameObject& go) { KeepOnOneLine(*go.GetComponent<engine::Text>()); }));
        return node;
    };
    UiNode tree = S::DialogRoot("EndmatchDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("TitleText", "FULL TIME", S::FONT_TITLE, 100, title, S::Accent()))
            .Child(UiNode("ScoreRow").Size(0, 220).Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
                       .Child(side("Home", -280, homeFlag, homeName))
                       .Child(UiNode("Score").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(240, 140)
                                  .Label("", 96, S::TEXT).Out(score)
                                  .Then([](engine::GameObject& go) {
                                      auto* t = go.GetComponent<engine::Text>();
                                      t->fontStyle = engine::FontStyle::Bold;
                                      // A long shoot-out ("12 - 11") is drawn smaller.
                                      KeepOnOneLine(*t, 48.f);
                                  }))
                       .Child(side("Away", 280, awayFlag, awayName)))
            .Child(S::TextRow("ResultText", "", S::FONT_HEADING, 110, result)
                       .Then([](engine::GameObject& go) { KeepOnOneLine(*go.GetComponent<engine::Text>(), 28.f); }))
            .Child(StatRow("GoalRow", &Language::EndmatchDialog_GoalsText, goals))
            .Child(StatRow("SavedRow", &Language::EndmatchDialog_SavedText, saved))
            .Child(StatRow("MissedRow", &Language::EndmatchDialog_MissedText, missed))
            .Child(CoinStatRow(coinImg, coinCaption, coin))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), close)));
    return Assemble<EndmatchDialogLoader>(parent, std::move(tree), [&](EndmatchDialogLoader& d) {
        d._titleText = title;
        d._homeFlagImg = homeFlag;
        d._awayFlagImg = awayFlag;
        d._homeNameText = homeName;
        d._awayNameText = awayName;
        d._scoreText = score;
        d._resultText = result;
        d._goalText = goals;
        d._savedText = saved;
        d._missedText = missed;
        d._coinText = coin;
        d._coinCaptionText = coinCaption;
        d._coinImg = coinImg;
        d._closeBtn = close;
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

namespace {

// What the debug panel's builders fill while the tree is built, handed to the
// dialog once it exists.
struct DebugPanelParts {
    engine::Text* title = nullptr;
    engine::Button* defaultTab = nullptr;
    engine::Text* defaultTabText = nullptr;
    engine::Button* adTab = nullptr;
    engine::Text* adTabText = nullptr;
    engine::ScrollRect* defaultScroll = nullptr;
    engine::ScrollRect* adScroll = nullptr;
    engine::GameObject* defaultContent = nullptr;
    engine::GameObject* adContent = nullptr;
    engine::Text* adNote = nullptr;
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
};

constexpr float DEBUG_TABS_TOP = S::MARGIN + 100 + S::GAP;

// A tab's content: a column that grows with its rows, from the top.
UiNode DebugTabList(UiNode content)
{
    content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0)
        .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& g) {
            g.padding = {0, 0, 0, S::GAP};
            g.spacing = S::GAP / 2;
            g.fitContentHeight = true;
        });
    return content;
}

// The forced result of the user's simulated matches.
UiNode DebugSimulationGroup(DebugPanelParts& p)
{
    UiNode simulation = DebugTabList(UiNode("MatchSimulationGroup"));
    simulation.Out(p.simGroup)
        .Child(S::ToggleRow("WinTgl", "User always wins", p.win))
        .Child(S::ToggleRow("DrawTgl", "User always draws", p.draw))
        .Child(S::ToggleRow("LoseTgl", "User always loses", p.lose))
        .Child(S::ToggleRow("CustomTgl", "Custom score", p.custom))
        .Child(S::ToggleRow("ResetTgl", "No forced result", p.reset))
        .Child(S::FieldNode("MyCustomGoalCountInputField", "User goals", p.myGoals))
        .Child(S::FieldNode("OppoCustomGoalCountInputField", "Opponent goals", p.oppoGoals))
        .Child(S::ButtonNode("SaveCustomGoalCountBtn", "Save custom score", S::Secondary(), p.saveScore));
    return simulation;
}

// The "Switches" tab: restart, simulation, coins and the debug switches.
UiNode DebugSwitchesTab(DebugPanelParts& p)
{
    UiNode defaults = DebugTabList(UiNode("Content"));
    defaults.Out(p.defaultContent)
        .Child(S::ButtonNode("RestartBtn", "Restart", S::Danger(), p.restart))
        .Child(S::RowButton("SimLeagueBtn", p.simLeague, p.simLeagueText))
        .Child(S::RowButton("SimMatchBtn", p.simMatch, p.simMatchText))
        .Child(DebugSimulationGroup(p))
        .Child(S::RowButton("SmartKeeperBtn", p.smartKeeper, p.smartKeeperText))
        .Child(S::FieldNode("CoinInputField", "Coins", p.coinField))
        .Child(S::ButtonNode("CoinBtn", "Add coins", S::Primary(), p.coinBtn))
        .Child(S::RowButton("IsQuickMatchEnableBtn", p.quick, p.quickText))
        .Child(S::RowButton("CanSeeFakeBallBtn", p.fakeBall, p.fakeBallText))
        .Child(S::RowButton("CanSeeHintBtn", p.hint, p.hintText))
        .Child(S::RowButton("IsAllLeaguesUnlockedBtn", p.unlock, p.unlockText));
    return defaults;
}

// The "Ads" tab: this build shows none.
UiNode DebugAdsTab(DebugPanelParts& p)
{
    UiNode ads = DebugTabList(UiNode("Content"));
    ads.Out(p.adContent).Child(S::TextRow("Note", "No ads in this build", S::FONT_BODY, S::ROW_HEIGHT, p.adNote, S::TEXT_MUTED));
    return ads;
}

// One of the two tab buttons under the title, each half the width.
UiNode DebugTabButton(std::string name, std::string label, engine::Button*& b, engine::Text*& t, float x)
{
    UiNode node(std::move(name));
    node.Anchors({x, 1}, {x + 0.5f, 1}).Pivot({0.5f, 1}).Pos(0, -DEBUG_TABS_TOP)
        .Size(-S::MARGIN * 1.5f, S::BUTTON_HEIGHT).Image(S::FIELD, S::BUTTON_RADIUS).Add<engine::Button>().Out(b)
        .Child(UiNode("Text").Stretch().Label(std::move(label), S::FONT_BUTTON, S::TEXT_DARK).Out(t));
    return node;
}

// A tab's scroll area, between the tab buttons and the close button.
UiNode DebugTabScroll(std::string name, UiNode content, engine::ScrollRect*& out)
{
    const float top = DEBUG_TABS_TOP + S::BUTTON_HEIGHT + S::GAP;
    const float bottom = S::MARGIN + S::BUTTON_HEIGHT + S::GAP;
    UiNode node(std::move(name));
    node.Stretch(S::MARGIN, S::MARGIN, top, bottom).Image(S::PANEL_INSET, S::BUTTON_RADIUS)
        .Add<engine::ScrollRect>().Out(out).Child(std::move(content));
    return node;
}

void WireDebugPanel(DebugDialogLoader& dd, const DebugPanelParts& p)
{
    auto integerField = [](engine::InputField& f) { f.contentType = engine::InputField::ContentType::IntegerNumber; };
    integerField(*p.myGoals);
    integerField(*p.oppoGoals);
    integerField(*p.coinField);
    p.defaultScroll->content = p.defaultContent;
    p.adScroll->content = p.adContent;
    dd._titleText = p.title;
    dd._defaultTabBtn = p.defaultTab;
    dd._defaultTabBtnText = p.defaultTabText;
    dd._adTabBtn = p.adTab;
    dd._adTabBtnText = p.adTabText;
    dd._defaultScrollRect = p.defaultScroll;
    dd._adScrollRect = p.adScroll;
    dd._restartBtn = p.restart;
    dd._simLeagueBtn = p.simLeague;
    dd._simLeagueBtnText = p.simLeagueText;
    dd._simMatchBtn = p.simMatch;
    dd._simMatchBtnText = p.simMatchText;
    dd._matchSimulationGroup = p.simGroup;
    dd._winTgl = p.win;
    dd._drawTgl = p.draw;
    dd._loseTgl = p.lose;
    dd._customTgl = p.custom;
    dd._resetTgl = p.reset;
    dd._myCustomGoalCountInputField = p.myGoals;
    dd._oppoCustomGoalCountInputField = p.oppoGoals;
    dd._saveCustomGoalCountBtn = p.saveScore;
    dd._smartKeeperBtn = p.smartKeeper;
    dd._smartKeeperBtnText = p.smartKeeperText;
    dd._coinInputField = p.coinField;
    dd._coinBtn = p.coinBtn;
    dd._isQuickMatchEnableBtn = p.quick;
    dd._isQuickMatchEnableBtnText = p.quickText;
    dd._canSeeFakeBallBtn = p.fakeBall;
    dd._canSeeFakeBallBtnText = p.fakeBallText;
    dd._canSeeHintBtn = p.hint;
    dd._canSeeHintBtnText = p.hintText;
    dd._isAllLeaguesUnlockedBtn = p.unlock;
    dd._isAllLeaguesUnlockedBtnText = p.unlockText;
    dd._closeBtn = p.close;
}

} // namespace

engine::GameObject* DialogTemplates::DebugPanel(engine::GameObject* parent)
{
    DebugPanelParts p;
    UiNode tree = S::DialogRoot("DebugDialog").Child(
        UiNode("Window").Stretch(40, 40, 160, 120).Image(S::PANEL, S::PANEL_RADIUS)
            .Child(UiNode("TitleText").TopStrip(S::MARGIN, 100).Label("", S::FONT_TITLE, S::Accent()).Out(p.title))
            .Child(DebugTabButton("DefaultTabBtn", "Switches", p.defaultTab, p.defaultTabText, 0.f))
            .Child(DebugTabButton("AdTabBtn", "Ads", p.adTab, p.adTabText, 0.5f))
            .Child(DebugTabScroll("DefaultScrollRect", DebugSwitchesTab(p), p.defaultScroll))
            .Child(DebugTabScroll("AdScrollRect", DebugAdsTab(p), p.adScroll))
            .Child(S::ButtonNode("CloseBtn", "Close", S::Neutral(), p.close)
                       .Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, S::MARGIN).Size(-2 * S::MARGIN, S::BUTTON_HEIGHT)));
    return Assemble<DebugDialogLoader>(parent, std::move(tree), [&](DebugDialogLoader& dd) { WireDebugPanel(dd, p); });
}

} // namespace App
