/*
 * Builds the scene objects of the dialogs in code. Each public function describes a tree of nodes
 * whose Out() calls name the references to fill, builds it inactive, hands those references to the
 * dialog component and only then activates it. That order matters because the dialogs' Awake()
 * methods use the references to set texts and attach handlers. The helpers in between make rows
 * and tabs that several places share or that would crowd the tree.
 */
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
using Frame = DialogLoader::Frame;

// Shared by the three dialogs that show a free message, so their text areas stay equally tall.
constexpr float MESSAGE_HEIGHT = 260.f;

// Builds `tree` under `parent` inactive and adds the dialog with its frame
// (which the tree fills while built; the window is the child "Window"); the
// caller hands it the rest of what the tree filled and then activates it.
template <class Dialog>
Dialog* BuildInactive(engine::GameObject* parent, UiNode tree, Frame& frame)
{
    // Built inactive so that the component added below does not wake before its references are
    // set. Building also fills the frame's close button, which therefore must not be copied
    // earlier.
    engine::GameObject* root = tree.Active(false).Build(parent);
    auto* dialog = root->AddComponent<Dialog>();
    // Found by name: a template that calls its window anything else would get a dialog without pop
    // animation, width limit or fade.
    frame.windowRT = root->FindChild("Window");
    // Passes a copy, so the caller's frame can still be used afterwards, as Settings() does for
    // its close button.
    dialog->SetFrame(frame);
    return dialog;
}

// The dialog's creation hook runs now, with everything handed over.
engine::GameObject* Activate(DialogLoader& dialog)
{
    // Call this last, after SetRefs(). A dialog activated earlier would find its references empty
    // in Awake(), skip them and stay without texts and handlers.
    engine::GameObject* root = dialog.GetGameObject();
    root->SetActive(true);
    return root;
}

// A label of a number with its caption, as the end-of-match rows show them.
UiNode StatRow(std::string name, std::string Language::*caption, engine::Ref<engine::Text>& value)
{
    // The caption stops 300 short of the right edge, which leaves room for the 260 wide value. It
    // is given as a pointer to a Language member, so one function serves every statistic and
    // LocalText can look up the words.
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

// The coin icon and counter. Both dialogs that carry them hide them when they
// open, so the row takes no height and leaves no gap above the button.
UiNode CoinRow(engine::Ref<engine::Image>& coinImg, engine::Ref<engine::Text>& coin)
{
    // The icon is 72 wide with a corner radius of 36, half its size, which makes its backing
    // round. The counter starts at 150, to the right of the icon.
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
UiNode CoinStatRow(engine::Ref<engine::Image>& coinImg, engine::Ref<engine::Text>& caption, engine::Ref<engine::Text>& coin)
{
    // The caption starts 84 after the margin: 64 for the icon and 20 of space. Unlike StatRow(),
    // the caption is handed out by reference instead of being bound to a language text here.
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
    // These locals are the targets of the Out() calls in the tree, so they must stay alive until
    // BuildInactive() returns; until then they are empty.
    Frame frame;
    MessageDialogLoader::Refs r;
    UiNode tree = S::DialogRoot("MsgDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, r.msgText))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), frame.closeBtn)));
    auto* dialog = BuildInactive<MessageDialogLoader>(parent, std::move(tree), frame);
    // Moved only after the build, when the references have been filled.
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

engine::GameObject* DialogTemplates::Confirm(engine::GameObject* parent)
{
    Frame frame;
    ConfirmDialogLoader::Refs r;
    // The dialog's own references have no place for this label, so it is held here just long
    // enough to bind its text.
    engine::Ref<engine::Text> noText;
    UiNode tree = S::DialogRoot("ConfirmDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, r.msgText))
            .Child(S::ButtonNode("YesBtn", "", S::Primary(), r.yesBtn, r.yesBtnText))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), frame.closeBtn, noText)));
    auto* dialog = BuildInactive<ConfirmDialogLoader>(parent, std::move(tree), frame);
    // Has to wait for the build, because the label references are empty before it, and has to come
    // before the move below, which may empty them again.
    LocalText::Bind(r.yesBtnText, &Language::ConfirmDialog_YesBtnText);
    LocalText::Bind(noText, &Language::ConfirmDialog_NoBtnText);
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

engine::GameObject* DialogTemplates::ConfirmExitLeague(engine::GameObject* parent)
{
    Frame frame;
    ConfirmExitLeagueDialogLoader::Refs r;
    // The two quit buttons are part of the tree in every case; the dialog hides them in Awake()
    // and its Init() decides which ones appear. The frame's close button is the choice to stay.
    UiNode tree = S::DialogRoot("ConfirmExitLeagueDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_BODY, MESSAGE_HEIGHT, r.msgText))
            .Child(S::ButtonNode("SaveQuitBtn", "", S::Secondary(), r.saveQuitBtn, r.saveQuitBtnText))
            .Child(S::ButtonNode("QuitBtn", "", S::Danger(), r.quitBtn, r.quitBtnText))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), frame.closeBtn, r.closeBtnText)));
    auto* dialog = BuildInactive<ConfirmExitLeagueDialogLoader>(parent, std::move(tree), frame);
    // Puts the default focus on the choice that keeps the tournament, not on the one that deletes
    // it.
    if (r.saveQuitBtn)
        r.saveQuitBtn->defaultFocus = true;
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

engine::GameObject* DialogTemplates::Settings(engine::GameObject* parent)
{
    Frame frame;
    SettingsDialogLoader::Refs r;
    // The hidden button is stretched over the title and drawn with a clear colour, so it can be
    // pressed but not seen. It ignores the layout, which would otherwise give it a place of its
    // own, and cannot take focus, which would reveal it to someone moving between buttons.
    UiNode tree = S::DialogRoot("SettingsDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("TitleText", "Settings", S::FONT_TITLE, 120, r.titleText, S::Accent())
                       // The hidden area: invisible, over the title.
                       .Child(UiNode("HiddenBtn").Stretch().Image(engine::Color::Clear()).Add<engine::Button>()
                                  .Then([](engine::GameObject& go) { go.GetComponent<engine::Button>()->focusable = false; }) // a secret
                                  .With<engine::LayoutElement>([](engine::LayoutElement& e) { e.ignoreLayout = true; })
                                  .Out(r.hiddenBtn)))
            .Child(S::ButtonNode("MusicBtn", "", S::Secondary(), r.musicBtn, r.musicBtnText))
            .Child(S::ButtonNode("SoundBtn", "", S::Secondary(), r.soundBtn, r.soundBtnText))
            .Child(S::ButtonNode("LanguageBtn", "", S::Secondary(), r.languageBtn, r.languageBtnText))
            .Child(S::ButtonNode("PrivacyBtn", "", S::Secondary(), r.privacyBtn, r.privacyBtnText))
            .Child(S::ButtonNode("QuitBtn", "", S::Danger(), r.quitBtn, r.quitBtnText))
            .Child(S::FieldNode("HiddenInputField", "", r.hiddenInputField))
            .Child(S::ButtonNode("CloseBtn", "", S::Neutral(), frame.closeBtn, r.closeBtnText)));
    auto* dialog = BuildInactive<SettingsDialogLoader>(parent, std::move(tree), frame);
    // The local frame still holds the button, since the dialog was given a copy.
    if (frame.closeBtn)
        frame.closeBtn->defaultFocus = true;
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

namespace {

// One side of the final score: the flag over the team's name.
UiNode ScoreSide(const char* prefix, float x, engine::Ref<engine::Image>& flag, engine::Ref<engine::Text>& name)
{
    // The prefix names every node of the side: "Home" gives "HomeSide", "HomeFlagFrame",
    // "HomeFlag" and "HomeName". Of the height of 200, the frame takes 102 and the name 70, each 8
    // from its edge, which leaves 12 between them. The flag sits 4 inside the frame on each side,
    // so it measures 142 by 94.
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
}

} // namespace

engine::GameObject* DialogTemplates::Endmatch(engine::GameObject* parent)
{
    Frame frame;
    EndmatchDialogLoader::Refs r;
    // The sides are 300 wide and centred 280 from the middle, so they reach inwards to 130. The
    // score is 240 wide and reaches outwards to 120, which leaves 10 free on each side; widening
    // either one makes them overlap. Names and result are kept on one line because their rows have
    // fixed heights.
    UiNode tree = S::DialogRoot("EndmatchDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("TitleText", "FULL TIME", S::FONT_TITLE, 100, r.titleText, S::Accent()))
            .Child(UiNode("ScoreRow").Size(0, 220).Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
                       .Child(ScoreSide("Home", -280, r.homeFlagImg, r.homeNameText))
                       .Child(UiNode("Score").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(240, 140)
                                  .Label("", 96, S::TEXT).Out(r.scoreText)
                                  .Then([](engine::GameObject& go) {
                                      auto* t = go.GetComponent<engine::Text>();
                                      t->fontStyle = engine::FontStyle::Bold;
                                      // A long shoot-out ("12 - 11") is drawn smaller.
                                      KeepOnOneLine(*t, 48.f);
                                  }))
                       .Child(ScoreSide("Away", 280, r.awayFlagImg, r.awayNameText)))
            .Child(S::TextRow("ResultText", "", S::FONT_HEADING, 110, r.resultText)
                       .Then([](engine::GameObject& go) { KeepOnOneLine(*go.GetComponent<engine::Text>(), 28.f); }))
            .Child(StatRow("GoalRow", &Language::EndmatchDialog_GoalsText, r.goalText))
            .Child(StatRow("SavedRow", &Language::EndmatchDialog_SavedText, r.savedText))
            .Child(StatRow("MissedRow", &Language::EndmatchDialog_MissedText, r.missedText))
            .Child(CoinStatRow(r.coinImg, r.coinCaptionText, r.coinText))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), frame.closeBtn)));
    auto* dialog = BuildInactive<EndmatchDialogLoader>(parent, std::move(tree), frame);
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

engine::GameObject* DialogTemplates::EndLeague(engine::GameObject* parent)
{
    Frame frame;
    EndLeagueDialogLoader::Refs r;
    // The reward text, coin image and counter are handed to the dialog to fill or hide. The cup
    // picture is set once here and no reference to it is kept; only the count beside it can
    // change.
    UiNode tree = S::DialogRoot("EndLeagueDialog").Child(
        S::DialogWindow()
            .Child(S::TextRow("MsgText", "", S::FONT_HEADING, 200, r.msgText))
            .Child(S::TextRow("RewardText", "", S::FONT_BODY, 80, r.rewardText, S::TEXT_MUTED))
            .Child(CoinRow(r.coinImg, r.coinText))
            .Child(UiNode("CupRow").Size(0, S::ROW_HEIGHT).Image(S::PANEL_INSET, S::BUTTON_RADIUS, false)
                       .Child(UiNode("CupImg").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(S::MARGIN, 0)
                                  .Size(72, 72).Image(S::Accent(), 12, false)
                                  .Then([](engine::GameObject& go) { S::ShowIcon(*go.GetComponent<engine::Image>(), IconArt::CUP); }))
                       .Child(UiNode("CupText").Stretch(150, S::MARGIN)
                                  .Label("0", S::FONT_HEADING, S::TEXT, engine::TextAlign::MiddleLeft).Out(r.cupText)))
            .Child(S::ButtonNode("CloseBtn", "OK", S::Primary(), frame.closeBtn)));
    auto* dialog = BuildInactive<EndLeagueDialogLoader>(parent, std::move(tree), frame);
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

engine::GameObject* DialogTemplates::Loading(engine::GameObject* parent)
{
    // Needed only because the text row asks for a reference to fill; the label is not used again
    // after the build.
    engine::Ref<engine::Text> label;
    UiNode tree = S::DialogRoot("LoadingDialog").Child(
        S::DialogWindow(600).Child(S::TextRow("LoadingText", "...", S::FONT_TITLE, 120, label)));
    // The close button stays empty, so InvokeCloseBtn() finds nothing to press and the dialog has
    // to be closed by a call to Close().
    Frame frame;
    return Activate(*BuildInactive<LoadingDialogLoader>(parent, std::move(tree), frame));
}

namespace {

// Where the tab buttons begin, measured from the window's top: the margin, the title strip of 100
// and a gap. The 100 repeats the title's height in DebugPanel(), so the two must change together.
constexpr float DEBUG_TABS_TOP = S::MARGIN + 100 + S::GAP;

// What the debug panel's tabs fill besides the dialog's own references: the
// tab contents, which the scroll areas take once built.
struct DebugTabContents {
    // Kept apart from the dialog's references because the dialog never touches the contents;
    // DebugPanel() alone needs them, to link each one to its scroll area.
    engine::Ref<engine::GameObject> defaults;
    engine::Ref<engine::GameObject> ads;
    // Only gives the note's text row something to fill.
    engine::Ref<engine::Text> adNote;
};

// A tab's content: a column that grows with its rows, from the top.
UiNode DebugTabList(UiNode content)
{
    // Anchored to the top edge at full width with a height of zero; the layout group below then
    // sets the height from the rows, so the column grows downwards.
    content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0)
        .With<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& g) {
            g.padding = {0, 0, 0, S::GAP};
            g.spacing = S::GAP / 2;
            g.fitContentHeight = true;
        });
    return content;
}

// The forced result of the user's simulated matches.
UiNode DebugSimulationGroup(DebugDialogLoader::Refs& r)
{
    // A column of its own inside the tab's column, so the dialog can show or hide all these rows
    // by switching one object.
    UiNode simulation = DebugTabList(UiNode("MatchSimulationGroup"));
    // The first four toggles match the four stored results that the dialog keeps exclusive. "No
    // forced result" has no setting behind it and only clears the others.
    simulation.Out(r.matchSimulationGroup)
        .Child(S::ToggleRow("WinTgl", "User always wins", r.winTgl))
        .Child(S::ToggleRow("DrawTgl", "User always draws", r.drawTgl))
        .Child(S::ToggleRow("LoseTgl", "User always loses", r.loseTgl))
        .Child(S::ToggleRow("CustomTgl", "Custom score", r.customTgl))
        .Child(S::ToggleRow("ResetTgl", "No forced result", r.resetTgl))
        .Child(S::FieldNode("MyCustomGoalCountInputField", "User goals", r.myCustomGoalCountInputField))
        .Child(S::FieldNode("OppoCustomGoalCountInputField", "Opponent goals", r.oppoCustomGoalCountInputField))
        .Child(S::ButtonNode("SaveCustomGoalCountBtn", "Save custom score", S::Secondary(), r.saveCustomGoalCountBtn));
    return simulation;
}

// The "Switches" tab: restart, simulation, coins and the debug switches.
UiNode DebugSwitchesTab(DebugDialogLoader::Refs& r, DebugTabContents& tabs)
{
    // Rows appear in the order they are added. Those made with RowButton() get no label here,
    // because the dialog writes it from the stored setting when it starts and after each press.
    UiNode defaults = DebugTabList(UiNode("Content"));
    defaults.Out(tabs.defaults)
        .Child(S::ButtonNode("RestartBtn", "Restart", S::Danger(), r.restartBtn))
        .Child(S::RowButton("SimLeagueBtn", r.simLeagueBtn, r.simLeagueBtnText))
        .Child(S::RowButton("SimMatchBtn", r.simMatchBtn, r.simMatchBtnText))
        .Child(DebugSimulationGroup(r))
        .Child(S::RowButton("SmartKeeperBtn", r.smartKeeperBtn, r.smartKeeperBtnText))
        .Child(S::FieldNode("CoinInputField", "Coins", r.coinInputField))
        .Child(S::ButtonNode("CoinBtn", "Add coins", S::Primary(), r.coinBtn))
        .Child(S::RowButton("IsQuickMatchEnableBtn", r.isQuickMatchEnableBtn, r.isQuickMatchEnableBtnText))
        .Child(S::RowButton("CanSeeFakeBallBtn", r.canSeeFakeBallBtn, r.canSeeFakeBallBtnText))
        .Child(S::RowButton("CanSeeHintBtn", r.canSeeHintBtn, r.canSeeHintBtnText))
        .Child(S::RowButton("IsAllLeaguesUnlockedBtn", r.isAllLeaguesUnlockedBtn, r.isAllLeaguesUnlockedBtnText));
    return defaults;
}

// The "Ads" tab: this build shows none.
UiNode DebugAdsTab(DebugTabContents& tabs)
{
    UiNode ads = DebugTabList(UiNode("Content"));
    // The tab still needs its content object, since the scroll area is linked to it and the dialog
    // switches between two areas.
    ads.Out(tabs.ads).Child(S::TextRow("Note", "No ads in this build", S::FONT_BODY, S::ROW_HEIGHT, tabs.adNote, S::TEXT_MUTED));
    return ads;
}

// One of the two tab buttons under the title, each half the width.
UiNode DebugTabButton(std::string name, std::string label, engine::Ref<engine::Button>& b, engine::Ref<engine::Text>& t,
                      float x)
{
    UiNode node(std::move(name));
    // x is the left end of the button's half: 0 spans 0 to 0.5 and 0.5 spans 0.5 to 1. The
    // negative width makes the button one and a half margins narrower than its half, so it keeps
    // three quarters of a margin free on each side.
    node.Anchors({x, 1}, {x + 0.5f, 1}).Pivot({0.5f, 1}).Pos(0, -DEBUG_TABS_TOP)
        .Size(-S::MARGIN * 1.5f, S::BUTTON_HEIGHT).Image(S::FIELD, S::BUTTON_RADIUS).Add<engine::Button>().Out(b)
        .Child(UiNode("Text").Stretch().Label(std::move(label), S::FONT_BUTTON, S::TEXT_DARK).Out(t));
    return node;
}

// A tab's scroll area, between the tab buttons and the close button.
UiNode DebugTabScroll(std::string name, UiNode content, engine::Ref<engine::ScrollRect>& out)
{
    // Starts one gap below the tab buttons.
    const float top = DEBUG_TABS_TOP + S::BUTTON_HEIGHT + S::GAP;
    // Mirrors the close button in DebugPanel(), which stands one margin above the window's bottom
    // edge, plus a gap. Moving or resizing that button means changing this sum, or the list runs
    // beneath it.
    const float bottom = S::MARGIN + S::BUTTON_HEIGHT + S::GAP;
    UiNode node(std::move(name));
    node.Stretch(S::MARGIN, S::MARGIN, top, bottom).Image(S::PANEL_INSET, S::BUTTON_RADIUS)
        .Add<engine::ScrollRect>().Out(out).Child(std::move(content));
    return node;
}

} // namespace

engine::GameObject* DialogTemplates::DebugPanel(engine::GameObject* parent)
{
    Frame frame;
    DebugDialogLoader::Refs r;
    // Declared before the tree because the tab builders fill it during the build, just like the
    // references.
    DebugTabContents tabs;
    // The window is a plain node stretched to fixed distances from the edges, so its size does not
    // depend on its rows and the lists scroll inside it. It must carry the name "Window" for
    // BuildInactive() to find it. Its parts are placed by anchors, which is why the close button
    // gets its own position and size here.
    UiNode tree = S::DialogRoot("DebugDialog").Child(
        UiNode("Window").Stretch(40, 40, 160, 120).Image(S::PANEL, S::PANEL_RADIUS)
            .Child(UiNode("TitleText").TopStrip(S::MARGIN, 100).Label("", S::FONT_TITLE, S::Accent()).Out(r.titleText))
            .Child(DebugTabButton("DefaultTabBtn", "Switches", r.defaultTabBtn, r.defaultTabBtnText, 0.f))
            .Child(DebugTabButton("AdTabBtn", "Ads", r.adTabBtn, r.adTabBtnText, 0.5f))
            .Child(DebugTabScroll("DefaultScrollRect", DebugSwitchesTab(r, tabs), r.defaultScrollRect))
            .Child(DebugTabScroll("AdScrollRect", DebugAdsTab(tabs), r.adScrollRect))
            .Child(S::ButtonNode("CloseBtn", "Close", S::Neutral(), frame.closeBtn)
                       .Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Pos(0, S::MARGIN).Size(-2 * S::MARGIN, S::BUTTON_HEIGHT)));
    auto* dialog = BuildInactive<DebugDialogLoader>(parent, std::move(tree), frame);
    // Used without a test for null, as are the scroll areas below: the nodes that fill these
    // references must stay in the tree.
    for (engine::InputField* f : {r.myCustomGoalCountInputField.Get(), r.oppoCustomGoalCountInputField.Get(), r.coinInputField.Get()})
        f->contentType = engine::InputField::ContentType::IntegerNumber;
    // A scroll area and its content exist only after the build, so they are joined here, still
    // before the panel wakes and selects a tab.
    r.defaultScrollRect->content = tabs.defaults.Get();
    r.adScrollRect->content = tabs.ads.Get();
    // Comes after the last use of r, whose references may be empty once moved.
    dialog->SetRefs(std::move(r));
    return Activate(*dialog);
}

} // namespace App
