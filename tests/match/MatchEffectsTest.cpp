/*
 * Drives the shouted match words and the sprite-sheet animation through a headless game, frame by
 * frame. A word object is made by Build, optionally coloured and dressed, then started by Init;
 * from there it moves, blocks input and removes itself as frames run. The tests hold it through a
 * Ref, which turns false once the object is gone, and that is how its lifetime is measured. The
 * text source is shared by the whole loader, so tests that set one clear it again at the end.
 */
#include "common/LanguageManager.h"
#include "engine/core/ColorScience.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/scene/Ref.h"
#include "engine/time/Time.h"
#include "match/AnimatedTextureUV.h"
#include "engine/ui/Canvas.h"
#include "match/YellingTextEffectLoader.h"
#include "match/YellingTextLook.h"
#include "support/HeadlessGame.h"
#include "support/RealFontUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using App::YellingTextEffectLoader;
using Type = YellingTextEffectLoader::YellingTextType;

TEST(YellingTextTest, KickWordsBlockInputForTheirWholeLife)
{
    testing_support::HeadlessGame game;
    for (Type type : {Type::Save, Type::Goal, Type::Miss, Type::Win, Type::Lose, Type::Draw, Type::Quit, Type::KeeperSave,
                      Type::GoalAgainst}) {
        SCOPED_TRACE(YellingTextEffectLoader::TypeName(type));
        const bool blocks = type == Type::Save || type == Type::Goal || type == Type::Miss || type == Type::KeeperSave
            || type == Type::GoalAgainst;
        engine::GameObject* object = YellingTextEffectLoader::Build(nullptr);
        auto* text = object->GetComponent<YellingTextEffectLoader>();
        // Before Init the band is fully transparent and the word waits off the screen to the left,
        // so a built object shows nothing until it is started.
        EXPECT_EQ(text->GetRefs().bgCG->alpha, 0.0f);
        EXPECT_EQ(text->GetRefs().textRT->anchoredPosition, glm::vec2(-YellingTextEffectLoader::OffScreenX(), 0.0f));
        text->Init(type, true);
        EXPECT_EQ(text->Text(), std::string("EffectText_") + YellingTextEffectLoader::TypeName(type));
        engine::Ref<engine::GameObject> ref(object);
        const double start = engine::Time::TimeSinceStart();
        double blockedUntil = start;
        // The 3 s cap is twice the expected life: a word that stays up ends the loop and fails the
        // check on ref instead of hanging the test.
        while (ref && engine::Time::TimeSinceStart() - start < 3.0) {
            // The component is fetched through ref on each pass, since the object may be gone
            // after any frame. blockedUntil keeps the exact value of start if no frame blocks,
            // which is why the result words can be compared with EXPECT_EQ.
            if (ref->GetComponent<YellingTextEffectLoader>()->IsBlockingInput()) blockedUntil = engine::Time::TimeSinceStart();
            if (engine::Time::TimeSinceStart() - start > 0.55 && engine::Time::TimeSinceStart() - start < 0.95) {
                EXPECT_FLOAT_EQ(ref->GetComponent<YellingTextEffectLoader>()->GetRefs().bgCG->alpha, 1.0f);
                EXPECT_EQ(ref->GetComponent<YellingTextEffectLoader>()->GetRefs().textRT->anchoredPosition, glm::vec2(0.0f));
            }
            game.RunFrames(1);
        }
        const double life = engine::Time::TimeSinceStart() - start;
        EXPECT_FALSE(ref);
        EXPECT_NEAR(life, 1.5, 0.05);
        if (blocks)
            EXPECT_NEAR(blockedUntil - start, 1.5, 0.05);
        else
            EXPECT_EQ(blockedUntil, start);
    }
}

// Whenever any part of the word is on the screen, the band behind it is up
// and the word reads on it at 4.5:1 or better, even over a white scene; a
// kit colour too dark for the band is lightened until it reads.
TEST(YellingTextTest, EveryWordReadsOnItsBandWheneverItIsOnTheScreen)
{
    testing_support::HeadlessGame game;
    struct Case {
        Type type;
        std::optional<engine::Color> kit;
        const char* name;
    };
    const Case cases[] = {
        {Type::Goal, std::nullopt, "goal"},          {Type::Win, std::nullopt, "win"},
        {Type::Miss, std::nullopt, "miss"},          {Type::Lose, std::nullopt, "lose"},
        {Type::Draw, std::nullopt, "draw"},          {Type::Quit, std::nullopt, "quit"},
        {Type::Save, std::nullopt, "save"},          {Type::KeeperSave, std::nullopt, "keeper save"},
        {Type::GoalAgainst, engine::Color{0.0f, 0.0f, 0.5f, 1.0f}, "goal against, navy kit"},
        {Type::GoalAgainst, engine::Color{0.0f, 0.0f, 0.0f, 1.0f}, "goal against, black kit"},
        {Type::GoalAgainst, engine::Color{0.8f, 0.0f, 0.0f, 1.0f}, "goal against, red kit"},
        {Type::GoalAgainst, engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, "goal against, white kit"},
    };
    const float canvasHalf = engine::Canvas::Size().x * 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* object = YellingTextEffectLoader::Build(nullptr);
        App::YellingTextLook::Dress(object);
        auto* text = object->GetComponent<YellingTextEffectLoader>();
        text->WordColor = c.kit;
        text->Init(c.type, true);
        const engine::Color word = App::YellingTextLook::WordColorOf(*text);
        // The kit is tested against the band at full alpha over white. If it already reaches 4.5
        // there, the look must return it unchanged, not merely something readable.
        if (c.kit && engine::ContrastRatio(*c.kit, App::YellingTextLook::BandOver(engine::Color::White(), 1.0f)) >= 4.5f) {
            EXPECT_EQ(word, *c.kit) << "a kit colour that reads is kept";
        }
        engine::Ref<engine::GameObject> ref(object);
        int shownFrames = 0;
        while (ref) {
            const float x = text->GetRefs().textRT->anchoredPosition.x;
            // The text box spans the canvas less a margin on each side and is centred on x, so
            // some of it is on the screen while |x| is below the sum of both halves. With a canvas
            // 1000 wide and a margin of 50, that is 500 + 450 = 950.
            const float halfWidth = canvasHalf - App::YellingTextLook::WORD_MARGIN;
            if (std::abs(x) < canvasHalf + halfWidth) {
                ++shownFrames;
                // The band is blended over a light, a dark and a mid-tone scene at its current
                // alpha, so a band still fading in while the word is already visible would fail
                // here.
                for (engine::Color behind : {engine::Color::White(), engine::Color::Black(), engine::Color{0.9f, 0.5f, 0.1f, 1.0f}})
                    EXPECT_GE(engine::ContrastRatio(word, App::YellingTextLook::BandOver(behind, text->GetRefs().bgCG->alpha)), 4.5f)
                        << "at x " << x << ", band " << text->GetRefs().bgCG->alpha;
            }
            game.RunFrames(1);
        }
        // Guards against an empty pass: if the word never counted as visible, the contrast checks
        // above would not have run.
        EXPECT_GT(shownFrames, 20);
    }
}

// Every result word of every language, at the size it is drawn, lies inside
// the screen with its margin, on the narrowest canvas the game has. Measured
// with the font the renderer draws with, as in a window.
TEST(YellingTextTest, EveryResultWordFitsTheScreenInEveryLanguage)
{
    testing_support::HeadlessGame game;
    testing_support::RealFontUi window(game);
    if (!window.HasRealFont())
        GTEST_SKIP() << "no font file: the drawn width is the stand-in's";
    const float canvasWidth = engine::Canvas::Size().x;
    for (const auto& [name, type] : App::LANGUAGE_TYPE_NAMES) {
        const Language language = App::LanguageManager::LoadLanguage(type);
        for (const Language::Property& property : Language::Properties()) {
            const std::string key(property.name);
            if (!key.starts_with("EffectText_"))
                continue;
            SCOPED_TRACE(std::string(name) + " " + key);
            const std::string word = language.*property.text;
            // The source ignores the key and returns this word for every type, so Init can be
            // given any type below. It holds word by reference and is good only within this pass;
            // the next pass installs its own before building.
            YellingTextEffectLoader::SetTextSource([&](const std::string&) { return word; });
            engine::GameObject* object = YellingTextEffectLoader::Build(nullptr);
            App::YellingTextLook::Dress(object);
            object->GetComponent<YellingTextEffectLoader>()->Init(Type::Save, true);
            game.RunFrames(1);
            engine::Transform* band = object->GetTransform().Find("Bg");
            ASSERT_NE(band, nullptr);
            engine::Transform* textTransform = band->Find("Text");
            ASSERT_NE(textTransform, nullptr);
            const auto* text = textTransform->GetGameObject().GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            ASSERT_EQ(text->GetText(), word);
            const engine::UiRect rect = engine::ToScreenRect(engine::WorldRectOf(textTransform->GetGameObject()));
            EXPECT_FLOAT_EQ(rect.width, canvasWidth - 2.0f * App::YellingTextLook::WORD_MARGIN);
            engine::UiTextStyle style = text->Style();
            // The size fitted to the box replaces the one in the style before measuring; otherwise
            // the width would not be that of the drawn word.
            style.fontSize = text->FittedFontSize(rect);
            const float drawn = engine::MeasureText(window.renderer->Fonts(), text->Spans(), style, 0.0f).x;
            EXPECT_LE(drawn, rect.width + 0.5f)
                << "\"" << word << "\" at " << style.fontSize << " on a canvas " << canvasWidth << " wide";
            // Shrinking alone could make any word fit, so a floor of 60 keeps a long translation
            // from passing at a tiny size.
            EXPECT_GE(style.fontSize, 60.0f) << "still a shout";
            engine::Destroy(object);
            game.RunFrames(1);
        }
    }
    // The source outlives the test and its lambda refers to a local of the loop, so it is cleared
    // here.
    YellingTextEffectLoader::SetTextSource(nullptr);
}

// The last kick's word and the match's result never share the screen: a new
// word takes the place of one still up.
TEST(YellingTextTest, OneWordShowsAtATime)
{
    testing_support::HeadlessGame game;
    engine::GameObject* miss = YellingTextEffectLoader::Build(nullptr);
    miss->GetComponent<YellingTextEffectLoader>()->Init(Type::Miss, true);
    engine::Ref<engine::GameObject> missRef(miss);
    // 1.1 s is past the rest at the centre but short of the 1.5 s life, so the first word is still
    // alive when the second one arrives.
    game.Advance(1.1); // sliding out
    ASSERT_TRUE(missRef);
    engine::GameObject* lose = YellingTextEffectLoader::Build(nullptr);
    lose->GetComponent<YellingTextEffectLoader>()->Init(Type::Lose, true);
    engine::Ref<engine::GameObject> loseRef(lose);
    game.RunFrames(1);
    // Left alone, the first word would have lived about 0.4 s more, so its absence after a single
    // frame shows that the new one removed it.
    EXPECT_FALSE(missRef);
    EXPECT_TRUE(loseRef);
    game.Advance(2.0);
    EXPECT_FALSE(loseRef);
}

TEST(YellingTextTest, StaysUntilAllowedToLeaveAndUsesTheLanguage)
{
    testing_support::HeadlessGame game;
    YellingTextEffectLoader::SetTextSource([](const std::string& key) { return key == "EffectText_Win" ? "WON!" : "?"; });
    engine::GameObject* object = YellingTextEffectLoader::Build(nullptr);
    auto* text = object->GetComponent<YellingTextEffectLoader>();
    text->Init(Type::Win, false);
    EXPECT_EQ(text->Text(), "WON!");
    engine::Ref<engine::GameObject> ref(object);
    // With false passed to Init the word outstays its usual 1.5 s; it leaves only after
    // SetDestroySelf, and then within 0.6 s.
    game.Advance(5.0);
    ASSERT_TRUE(ref);
    text->SetDestroySelf();
    game.Advance(0.6);
    EXPECT_FALSE(ref);
    YellingTextEffectLoader::SetTextSource(nullptr);
}

TEST(AnimatedTextureUVTest, FramesAdvanceAtTheirOwnRate)
{
    testing_support::HeadlessGame game(1, 1.0 / 30.0);
    engine::GameObject* object = engine::GameObject::Create("Sheet");
    auto* uv = object->AddComponent<App::AnimatedTextureUV>();
    game.RunFrames(1);
    ASSERT_TRUE(uv->HasMaterial());
    EXPECT_EQ(uv->MainTextureScale(), glm::vec2(1.0f, 0.25f));
    // Four frames stacked vertically, the first at the top.
    const float offsets[] = {0.75f, 0.5f, 0.25f, 0.0f};
    int changes = 0;
    int last = uv->Index();
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrames(1);
        if (uv->Index() != last) ++changes;
        last = uv->Index();
        game.RunFrames(0);
    }
    EXPECT_NEAR(changes, 10, 1); // 5 frames a second over 2 s, looping
    uv->SetFrame(2);
    EXPECT_FLOAT_EQ(uv->MainTextureOffset().y, offsets[2]);
    uv->SetFrame(0);
    EXPECT_FLOAT_EQ(uv->MainTextureOffset().y, offsets[0]);

    // A long frame skips: 0.5 s at 5 fps is two and a half frames.
    engine::Time::SetMaximumDeltaTime(1.0f);
    uv->SetFrame(0);
    // The maximum delta was raised to 1 s so that the half second of the stall is not clamped. The
    // index is read before the next frame because that frame is the one that takes up the lost
    // time.
    game.Stall(0.5);
    const int before = uv->Index();
    game.RunFrames(1);
    // Adding 4 before the modulo keeps the step positive when the index wraps: from 3 to 1 gives
    // (1 - 3 + 4) % 4 = 2.
    EXPECT_GE((uv->Index() - before + 4) % 4, 2);
}

TEST(AnimatedTextureUVTest, OneShotStopsAtTheEnd)
{
    testing_support::HeadlessGame game(1, 1.0 / 30.0);
    for (bool keep : {false, true}) {
        engine::GameObject* object = engine::GameObject::Create("Sheet");
        // The object stays inactive while the sheet is set, so the component first runs with the
        // one-shot settings and not with its looping defaults.
        object->SetActive(false);
        auto* uv = object->AddComponent<App::AnimatedTextureUV>();
        uv->SetSheet({.isLoop = false, .canSetAtEnd = keep});
        object->SetActive(true);
        game.Advance(2.0);
        EXPECT_FALSE(uv->IsPlaying());
        // With canSetAtEnd the finished animation leaves its index at 4; without it the index is
        // back at 0.
        EXPECT_EQ(uv->Index(), keep ? 4 : 0);
        uv->SetFrame(0);
        uv->Play();
        EXPECT_TRUE(uv->IsPlaying());
        uv->Stop();
        EXPECT_FALSE(uv->IsPlaying());
    }
}

} // namespace
