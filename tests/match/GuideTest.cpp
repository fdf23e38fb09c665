// The two first-time guides: their texts from the current language and the
// finger's path and timing.
#include "common/LanguageManager.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "match/CatchGuideLoader.h"
#include "match/GuideArt.h"
#include "match/ShootGuideLoader.h"
#include "support/HeadlessGame.h"
#include "support/RealFontUi.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>
#include <memory>
#include <string>

namespace {

// The checks fit a slide of one second and a hold of about half a second before the next run. The
// times add up from one check to the next, so changing one Advance shifts the ones after it.
TEST(GuideTest, ShootGuideSlidesAtConstantSpeedThenPausesAndStartsAgain)
{
    testing_support::HeadlessGame game(1, 0.01);
    engine::GameObject* root = engine::GameObject::CreateUI("Guides");
    engine::GameObject* object = App::ShootGuideLoader::Build(root);
    auto* guide = object->GetComponent<App::ShootGuideLoader>();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->GetRefs().msgText.Get(), nullptr);
    const glm::vec2 a = guide->GetRefs().startPos, b = guide->GetRefs().endPos;
    // The path has to be long for the later limits to mean anything: the one-unit tolerance at the
    // end is then under one percent of it.
    ASSERT_GT(glm::distance(a, b), 100.0f);
    game.RunFrames(1);
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a), glm::distance(a, b) * 0.02f);
    game.Advance(0.5);
    // Halfway through the second the finger must be near the midpoint, which an eased slide could
    // miss.
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, (a + b) * 0.5f), glm::distance(a, b) * 0.03f);
    game.Advance(0.75); // 1.25 s: held at the end
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, b), 1.0f);
    game.Advance(0.35); // 1.6 s: moving again from the start
    // At constant speed, 15 % of the path is 0.15 s of travel, so the new run cannot have started
    // much before 1.45 s.
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a), glm::distance(a, b) * 0.15f);
}

// Unlike the shooting guide, this one rests at the start of its run, not at the end, and its move
// is eased.
TEST(GuideTest, CatchGuideWaitsHalfASecondThenEasesTowardsTheLeftAreaForever)
{
    testing_support::HeadlessGame game(1, 0.01);
    engine::GameObject* root = engine::GameObject::CreateUI("Guides");
    auto* guide = App::CatchGuideLoader::Build(root)->GetComponent<App::CatchGuideLoader>();
    const glm::vec2 a = guide->GetRefs().startDefaultPos, b = guide->GetRefs().endDefaultPos;
    EXPECT_LT(b.x, a.x) << "the keeper's left is the screen's left";
    game.RunFrames(1);
    EXPECT_EQ(App::GuideArt::MessageRect(guide->GetRefs().largeGuideText.Get())->anchoredPosition, guide->GetRefs().largeGuideTextDefaultModePos);
    EXPECT_EQ(App::GuideArt::MessageRect(guide->GetRefs().smallGuideText.Get())->anchoredPosition, guide->GetRefs().smallGuideTextDefaultModePos);
    game.Advance(0.45);
    // Exact equality is meant: during the wait the finger may not have moved at all.
    EXPECT_EQ(guide->GetRefs().fingerRT->anchoredPosition, a);
    game.Advance(0.3); // a quarter into the move: eased, so well past a quarter of the way
    const float done = glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a) / glm::distance(a, b);
    // A linear move would be at about 0.25 here, so the lower bound rejects it, while the upper
    // one rejects a finger that is too far ahead.
    EXPECT_GT(done, 0.35f);
    EXPECT_LT(done, 0.6f);
    game.Advance(0.8); // 1.55 s: the second run has begun
    EXPECT_LT(glm::distance(guide->GetRefs().fingerRT->anchoredPosition, a), glm::distance(a, b) * 0.2f);
}

// The player on keys or a pad reads the keys' texts, without the finger; one
// on touch or the mouse reads the swipe texts and sees it. A switch of device
// while a guide is up changes it over.
TEST(GuideTest, TheTextsNameTheKeysForAKeyOrPadPlayerAndTheSwipeOtherwise)
{
    using engine::Input;
    testing_support::HeadlessGame game;
    App::LanguageManager::InitInstance();
    App::LanguageManager::Ins()->ChangeLanguage(App::LanguageManager::LanguageType::English);
    engine::EventSystem events;
    // Clears input left by an earlier test, so that the first case really starts with no device
    // used.
    Input::Reset();
    engine::GameObject* root = engine::GameObject::CreateUI("Guides");
    auto* shoot = App::ShootGuideLoader::Build(root)->GetComponent<App::ShootGuideLoader>();
    auto* keep = App::CatchGuideLoader::Build(root)->GetComponent<App::CatchGuideLoader>();
    const Language& l = App::LanguageManager::Ins()->CurLanguage();
    const struct {
        const char* device;
        std::function<void()> use;
        // The expected texts are references into the current language, not copies, so the language
        // must not change while the cases run.
        const std::string& shootText;
        const std::string& largeText;
        const std::string& smallText;
    } cases[] = {
        {"nothing yet", [] {}, l.ShootGuide_MsgText, l.CatchGuide_LargeText, l.CatchGuide_SmallText},
        {"keys", [] { Input::SetKeyDown(engine::Key::Right); }, l.ShootGuide_KeysMsgText, l.CatchGuide_KeysLargeText,
         l.CatchGuide_KeysSmallText},
        {"touch", [&] { events.PointerDown({5.f, 5.f}); }, l.ShootGuide_MsgText, l.CatchGuide_LargeText,
         l.CatchGuide_SmallText},
        {"pad", [] { Input::SetLeftStick({0.0f, 0.8f}); }, l.ShootGuide_KeysMsgText, l.CatchGuide_KeysLargeText,
         l.CatchGuide_KeysSmallText},
    };
    // The cases run in order on the same two guides, so each one also tests the switch from the
    // device before it. Nothing is released in between: the touch case must win although the key
    // was never let go.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        c.use();
        // The guides get one frame to notice the device before their texts are read.
        game.RunFrames(1);
        EXPECT_EQ(shoot->GetRefs().msgText->GetText(), c.shootText);
        EXPECT_EQ(keep->GetRefs().largeGuideText->GetText(), c.largeText);
        EXPECT_EQ(keep->GetRefs().smallGuideText->GetText(), c.smallText);
        // Compares addresses, not words, so it tells which variant the case expects even if a
        // language used the same text for both.
        const bool touch = &c.shootText == &l.ShootGuide_MsgText;
        EXPECT_EQ(shoot->GetRefs().fingerRT->GetGameObject().IsActiveSelf(), touch);
        EXPECT_EQ(keep->GetRefs().fingerRT->GetGameObject().IsActiveSelf(), touch);
    }
    // If the two texts were equal, the loop could not tell a changed text from an unchanged one.
    EXPECT_NE(l.ShootGuide_KeysMsgText, l.ShootGuide_MsgText);
    // The key and stick set above would otherwise still count as held in the next test.
    Input::Reset();
}

// Every guide text of every language, touch and keys, stays inside its band
// at the size it is drawn, measured with the renderer's font on the narrowest
// canvas the game has.
TEST(GuideTest, EveryGuideTextFitsItsBandInEveryLanguage)
{
    testing_support::HeadlessGame game;
    testing_support::RealFontUi window(game);
    if (!window.HasRealFont())
        GTEST_SKIP() << "no font file: the drawn width is the stand-in's";
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* root = engine::GameObject::CreateUI("Guides", canvas);
    // The guides' root takes its size from the canvas, so the bands measured below follow the
    // canvas width.
    root->GetRectTransform()->StretchToParent();
    engine::Text* shoot = App::ShootGuideLoader::Build(root)->GetComponent<App::ShootGuideLoader>()->GetRefs().msgText.Get();
    const auto& keepRefs = App::CatchGuideLoader::Build(root)->GetComponent<App::CatchGuideLoader>()->GetRefs();
    engine::Text* large = keepRefs.largeGuideText.Get();
    engine::Text* small = keepRefs.smallGuideText.Get();
    // A frame runs before measuring, so the guides have had their first update and the loop below
    // has the last word on the texts.
    game.RunFrames(1);
    // Each label is paired with a pointer to a Language member, so the same on-screen text is
    // measured with its touch and its keys wording.
    const std::pair<engine::Text*, std::string Language::*> labels[] = {
        {shoot, &Language::ShootGuide_MsgText},       {shoot, &Language::ShootGuide_KeysMsgText},
        {large, &Language::CatchGuide_LargeText},     {large, &Language::CatchGuide_KeysLargeText},
        {small, &Language::CatchGuide_SmallText},     {small, &Language::CatchGuide_KeysSmallText},
    };
    for (const auto& [name, type] : App::LANGUAGE_TYPE_NAMES) {
        // The language is loaded directly and its words put in by hand, without changing the
        // current language. No frame runs inside the loop, so the guides' own update cannot
        // replace the words before they are measured.
        const Language language = App::LanguageManager::LoadLanguage(type);
        for (const auto& [text, member] : labels) {
            const std::string words = language.*member;
            SCOPED_TRACE(std::string(name) + ": " + words);
            text->SetText(words);
            const engine::UiRect rect = engine::ToScreenRect(engine::WorldRectOf(*text->GetGameObject()));
            engine::UiTextStyle style = text->Style();
            // The words are measured at the size fitted to the band, not at the nominal one, as
            // long texts may be shrunk.
            style.fontSize = text->FittedFontSize(rect);
            const glm::vec2 drawn = engine::MeasureText(window.renderer->Fonts(), text->Spans(), style, rect.width);
            EXPECT_LE(drawn.x, rect.width + 0.5f) << "at " << style.fontSize;
            EXPECT_LE(drawn.y, rect.height + 0.5f) << "at " << style.fontSize;
            // Fitting alone could pass by shrinking the words too far, so at least 60 % of the
            // nominal size must remain: a size of 40 may drop to 24. The 0.01 allows for rounding.
            EXPECT_GE(style.fontSize, text->fontSize * 0.6f - 0.01f);
        }
    }
}

} // namespace
