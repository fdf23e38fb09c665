/*
 * Builds the overlay's object tree and hands its parts to a GUIManager. Create describes the tree
 * with chained UiNode calls, where each Out names a local variable that receives an object or
 * component, and Build then yields the root under the given parent. Part of what was collected
 * travels in one GUIManager::Refs, while the bars and their back and next buttons go straight into
 * fields of the manager. The root stays inactive until the manager holds them, so activation has
 * to remain the last step.
 */
#include "screens/GUIManagerTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DialogTemplates.h"
#include "screens/GUIManager.h"
#include "screens/IconArt.h"
#include "screens/UiStyle.h"

namespace App {
namespace {
using engine::UiNode;
using S = UiStyle;

// Side of the square icon buttons. The counters and titles are placed from this value and EDGE, so
// changing either one moves them too.
constexpr float ICON_BUTTON = 140.f;
constexpr float EDGE = 32.f;

// An icon with a number beside it, right-aligned at `right` from the bar's right edge.
UiNode Counter(std::string name, float right, engine::Color iconColor, float iconRadius, const char* iconArt,
               engine::Ref<engine::GameObject>& icon, engine::Ref<engine::Image>& iconImage,
               engine::Ref<engine::Text>& text)
{
    // The icon is 72 wide and centred at 36, so it starts flush with the node's left edge; the
    // text starts at 90, which leaves 18 units between them. The out parameters are references
    // into the caller's variables, which Create reads after Build.
    UiNode node(std::move(name));
    node.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-right, 0).Size(220, 90)
        .Child(UiNode("Icon").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0.5f, 0.5f}).Pos(36, 0).Size(72, 72)
                   .Image(iconColor, iconRadius, false).Out(icon).Out(iconImage)
                   .Then([iconArt](engine::GameObject& go) { S::ShowIcon(*go.GetComponent<engine::Image>(), iconArt); }))
        .Child(UiNode("Text").Stretch(90, 0).Label("0", S::FONT_HEADING, S::TEXT, engine::TextAlign::MiddleLeft).Out(text));
    return node;
}
} // namespace

// With a null parent the overlay stands alone and gets its own canvas; with a parent it is built
// beneath it and no canvas is added here. The returned root is already active.
engine::GameObject* GUIManagerTemplate::Create(engine::GameObject* parent)
{
    GUIManager::Refs r;
    // These locals are filled through Out and read after Build. There are two back buttons, one in
    // each bar, so each needs its own variable.
    engine::GameObject* top = nullptr;
    engine::Ref<engine::Button> back;
    engine::Ref<engine::Button> botBack;
    engine::Ref<engine::Image> cupImg;
    engine::GameObject* botMenu = nullptr;
    engine::Button* next = nullptr;
    engine::Text* nextText = nullptr;

    // The settings button takes up the first 32 + 140 units from the right edge; the cup counter
    // starts one gap further in. A counter is 220 wide and the coin sits 230 beyond the cup, so 10
    // units separate the two. The titles lose this inset on both sides plus 220 more, and their
    // shift of -110 puts that extra on the right, where the cup counter is.
    const float counterRight = EDGE + ICON_BUTTON + S::GAP;
    UiNode tree("GUI");
    // Sibling order matters here: later children lie over earlier ones, so the locker covers the
    // bars, the dialogs lie over the locker, and the cover comes last.
    tree.Stretch()
        .Active(false)
        .Child(UiNode("Top").TopStrip(0, S::TOP_BAR_HEIGHT).Image(S::BAR).Out(top)
                   .Child(S::IconButton("BackBtn", IconArt::BACK, "<", S::Secondary(), ICON_BUTTON, back)
                              .Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(EDGE, 0))
                   .Child(UiNode("Title1Text").Anchors({0, 0.5f}, {1, 1}).Pivot({0.5f, 0.5f})
                              .Pos(-110, 0).Size(-(2 * (EDGE + ICON_BUTTON + S::GAP) + 220), 0)
                              .Label("", S::FONT_TITLE, S::TEXT).Out(r.title1Text))
                   .Child(UiNode("Title2Text").Anchors({0, 0}, {1, 0.5f}).Pivot({0.5f, 0.5f})
                              .Pos(-110, 0).Size(-(2 * (EDGE + ICON_BUTTON + S::GAP) + 220), 0)
                              .Label("", S::FONT_SMALL, S::TEXT).Out(r.title2Text))
                   .Child(Counter("Cup", counterRight, S::Accent(), 12, IconArt::CUP, r.cupIcon, cupImg, r.cupText))
                   .Child(Counter("Coin", counterRight + 230, S::Accent(), 36, IconArt::COIN, r.coinIcon, r.coinImg, r.coinText))
                   .Child(S::IconButton("SettingsBtn", IconArt::SETTINGS, "=", S::Secondary(), ICON_BUTTON, r.settingsBtn)
                              .Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-EDGE, 0)))
        .Child(UiNode("BotMenu").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, S::BOTTOM_MENU_HEIGHT)
                   .Image(S::BAR).Out(botMenu)
                   .Child(S::IconButton("BackBtn", IconArt::BACK, "<", S::Secondary(), ICON_BUTTON, botBack)
                              .Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(EDGE, 0))
                   .Child(UiNode("NextBtn").Size(600, S::BUTTON_HEIGHT).Image(S::Primary(), S::BUTTON_RADIUS)
                              .Add<engine::Button>().Out(next)
                              .Then([](engine::GameObject& go) { go.GetComponent<engine::Button>()->defaultFocus = true; })
                              .Child(UiNode("Text").Stretch(S::GAP, S::GAP).Label("", S::FONT_BUTTON, S::TEXT).Out(nextText)))
                   // The top bar has no free slot and a button hanging below it
                   // covers the screen's list: the debug button takes the bottom
                   // bar's free corner, clear of the next button.
                   .Child(UiNode("DebugBtn").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-EDGE, 0)
                              .Size(ICON_BUTTON, 100).Image(S::Danger(), S::BUTTON_RADIUS).Add<engine::Button>().Out(r.debugBtn)
                              .Child(UiNode("Text").Stretch().Label("DBG", S::FONT_SMALL, S::TEXT))))
        // The blocker keeps taps from the screens and bars, not from dialogs:
        // a dialog opened while input is locked (the out-of-date message on
        // the preload) must still answer. The cover fades over everything.
        .Child(UiNode("Locker").Stretch().Image(engine::Color::Clear()).Out(r.lockerImg))
        .Child(UiNode("DialogsHolder").Stretch().Out(r.dialogsHolder))
        .Child(UiNode("TransitionCover").Stretch().Image(engine::Color::Black(), 0, false)
                   .With<engine::CanvasGroup>([](engine::CanvasGroup& g) {
                       // The cover's image is opaque black, so its visibility is governed by the
                       // group's alpha, which starts fully transparent. It must not catch taps
                       // meant for the dialogs beneath it.
                       g.alpha = 0.f;
                       g.blocksRaycasts = false;
                   })
                   .Out(r.transitionCG).Active(false));

    engine::GameObject* root = tree.Build(parent);
    if (!parent)
        root->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    auto* gui = root->AddComponent<GUIManager>();
    // These entries are addresses of the template functions; no dialog is built at this point.
    r.loadingDialogPreafb = &DialogTemplates::Loading;
    r.msgDialogPrefab = &DialogTemplates::Message;
    r.confirmationDialogPrefab = &DialogTemplates::Confirm;
    r.settingsDialogPrefab = &DialogTemplates::Settings;
    r.endmatchDialogPrefab = &DialogTemplates::Endmatch;
    r.endLeagueDialogPrefab = &DialogTemplates::EndLeague;
    r.confirmExitLeagueDialogPrefab = &DialogTemplates::ConfirmExitLeague;
    r.debugDialogPrefab = &DialogTemplates::DebugPanel;
    // The references are moved out, so r must be complete by here and is not to be read
    // afterwards.
    gui->SetRefs(std::move(r));
    gui->Top = top;
    gui->BotMenu = botMenu;
    gui->NextBtn = next;
    gui->NextBtnTxt = nextText;
    gui->BackBtn = back;
    gui->BotBackBtn = botBack;
    // Activating earlier would let the manager wake before its references and bar fields are set.
    root->SetActive(true);
    return root;
}

} // namespace App
