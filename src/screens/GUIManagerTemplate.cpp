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

constexpr float ICON_BUTTON = 140.f;
constexpr float EDGE = 32.f;

// An icon with a number beside it, right-aligned at `right` from the bar's right edge.
UiNode Counter(std::string name, float right, engine::Color iconColor, float iconRadius, const char* iconArt,
               engine::GameObject*& icon, engine::Image*& iconImage, engine::Text*& text)
{
    UiNode node(std::move(name));
    node.Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-right, 0).Size(220, 90)
        .Child(UiNode("Icon").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0.5f, 0.5f}).Pos(36, 0).Size(72, 72)
                   .Image(iconColor, iconRadius, false).Out(icon).Out(iconImage)
                   .Then([iconArt](engine::GameObject& go) { S::ShowIcon(*go.GetComponent<engine::Image>(), iconArt); }))
        .Child(UiNode("Text").Stretch(90, 0).Label("0", S::FONT_HEADING, S::TEXT, engine::TextAlign::MiddleLeft).Out(text));
    return node;
}
} // namespace

engine::GameObject* GUIManagerTemplate::Create(engine::GameObject* parent)
{
    engine::GameObject* top = nullptr;
    engine::Text* title1 = nullptr;
    engine::Text* title2 = nullptr;
    engine::Button* back = nullptr;
    engine::Button* botBack = nullptr;
    engine::Button* settings = nullptr;
    engine::Button* debug = nullptr;
    engine::GameObject* coinIcon = nullptr;
    engine::Image* coinImg = nullptr;
    engine::Text* coinText = nullptr;
    engine::GameObject* cupIcon = nullptr;
    engine::Image* cupImg = nullptr;
    engine::Text* cupText = nullptr;
    engine::GameObject* botMenu = nullptr;
    engine::Button* next = nullptr;
    engine::Text* nextText = nullptr;
    engine::GameObject* holder = nullptr;
    engine::CanvasGroup* cover = nullptr;
    engine::Image* locker = nullptr;

    const float counterRight = EDGE + ICON_BUTTON + S::GAP;
    UiNode tree("GUI");
    tree.Stretch()
        .Active(false)
        .Child(UiNode("Top").TopStrip(0, S::TOP_BAR_HEIGHT).Image(S::BAR).Out(top)
                   .Child(S::IconButton("BackBtn", IconArt::BACK, "<", S::Secondary(), ICON_BUTTON, back)
                              .Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(EDGE, 0))
                   .Child(UiNode("Title1Text").Anchors({0, 0.5f}, {1, 1}).Pivot({0.5f, 0.5f})
                              .Pos(-110, 0).Size(-(2 * (EDGE + ICON_BUTTON + S::GAP) + 220), 0)
                              .Label("", S::FONT_TITLE, S::TEXT).Out(title1))
                   .Child(UiNode("Title2Text").Anchors({0, 0}, {1, 0.5f}).Pivot({0.5f, 0.5f})
                              .Pos(-110, 0).Size(-(2 * (EDGE + ICON_BUTTON + S::GAP) + 220), 0)
                              .Label("", S::FONT_SMALL, S::TEXT).Out(title2))
                   .Child(Counter("Cup", counterRight, S::Accent(), 12, IconArt::CUP, cupIcon, cupImg, cupText))
                   .Child(Counter("Coin", counterRight + 230, S::Accent(), 36, IconArt::COIN, coinIcon, coinImg, coinText))
                   .Child(S::IconButton("SettingsBtn", IconArt::SETTINGS, "=", S::Secondary(), ICON_BUTTON, settings)
                              .Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-EDGE, 0)))
        .Child(UiNode("BotMenu").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, S::BOTTOM_MENU_HEIGHT)
                   .Image(S::BAR).Out(botMenu)
                   .Child(S::IconButton("BackBtn", IconArt::BACK, "<", S::Secondary(), ICON_BUTTON, botBack)
                              .Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(EDGE, 0))
                   .Child(UiNode("NextBtn").Size(600, S::BUTTON_HEIGHT).Image(S::Primary(), S::BUTTON_RADIUS)
                              .Add<engine::Button>().Out(next)
                              .Child(UiNode("Text").Stretch(S::GAP, S::GAP).Label("", S::FONT_BUTTON, S::TEXT).Out(nextText)))
                   // The top bar has no free slot and a button hanging below it
                   // covers the screen's list: the debug button takes the bottom
                   // bar's free corner, clear of the next button.
                   .Child(UiNode("DebugBtn").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Pos(-EDGE, 0)
                              .Size(ICON_BUTTON, 100).Image(S::Danger(), S::BUTTON_RADIUS).Add<engine::Button>().Out(debug)
                              .Child(UiNode("Text").Stretch().Label("DBG", S::FONT_SMALL, S::TEXT))))
        // The blocker keeps taps from the screens and bars, not from dialogs:
        // a dialog opened while input is locked (the out-of-date message on
        // the preload) must still answer. The cover fades over everything.
        .Child(UiNode("Locker").Stretch().Image(engine::Color::Clear()).Out(locker))
        .Child(UiNode("DialogsHolder").Stretch().Out(holder))
        .Child(UiNode("TransitionCover").Stretch().Image(engine::Color::Black(), 0, false)
                   .With<engine::CanvasGroup>([](engine::CanvasGroup& g) {
                       g.alpha = 0.f;
                       g.blocksRaycasts = false;
                   })
                   .Out(cover).Active(false));
    (void)cupImg;

    engine::GameObject* root = tree.Build(parent);
    if (!parent)
        root->AddComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    auto* gui = root->AddComponent<GUIManager>();
    gui->_loadingDialogPreafb = &DialogTemplates::Loading;
    gui->_msgDialogPrefab = &DialogTemplates::Message;
    gui->_confirmationDialogPrefab = &DialogTemplates::Confirm;
    gui->_settingsDialogPrefab = &DialogTemplates::Settings;
    gui->_endmatchDialogPrefab = &DialogTemplates::Endmatch;
    gui->_endLeagueDialogPrefab = &DialogTemplates::EndLeague;
    gui->_confirmExitLeagueDialogPrefab = &DialogTemplates::ConfirmExitLeague;
    gui->_debugDialogPrefab = &DialogTemplates::DebugPanel;
    gui->Top = top;
    gui->_title1Text = title1;
    gui->_title2Text = title2;
    gui->BotMenu = botMenu;
    gui->NextBtn = next;
    gui->NextBtnTxt = nextText;
    gui->BackBtn = back;
    gui->BotBackBtn = botBack;
    gui->_settingsBtn = settings;
    gui->_debugBtn = debug;
    gui->_coinIcon = coinIcon;
    gui->_cupIcon = cupIcon;
    gui->_coinImg = coinImg;
    gui->_coinText = coinText;
    gui->_cupText = cupText;
    gui->_transitionCG = cover;
    gui->_dialogsHolder = holder;
    gui->_lockerImg = locker;
    root->SetActive(true);
    return root;
}

} // namespace App
