/*
 * Covers the loading bar's timing, the progress text of a list item, and the tournament list with
 * its padlocks. The list tests share BuildList, which runs the real loader on a canvas of its own
 * until the list has slid in, and LeagueOf, which gives the league behind an item whatever its
 * kind. What an item shows is then compared with what its league reports. Locks depend on the
 * stored achieved ids, so a test that needs a certain state sets them before building.
 */
#include "ScreensFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/LeaguesSMLoader.h"
#include "screens/LeaguesSMLoader_ItemLoader.h"
#include "screens/MessageDialogLoader.h"
#include "screens/PreloadSMLoader.h"
#include "support/HeadlessGame.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKManager.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRManager.h"
#include "tournaments/TournamentPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Needs only a headless game and the loader's template, so it does without the screens fixture.
// The slider's range of 0 to 100 is asserted first, because the later numbers are read as units on
// that scale.
TEST(PreloadSMLoaderTest, TheBarClimbsToEachTargetAndIsDoneOnlyAfterTheLastStep)
{
    testing_support::HeadlessGame game;
    engine::GameObject* root = App::PreloadSMLoader::CreateTemplate(nullptr);
    auto* preload = root->GetComponent<App::PreloadSMLoader>();
    ASSERT_TRUE(preload && preload->GetRefs().slider);
    ASSERT_FLOAT_EQ(preload->GetRefs().slider->MaxValue(), 100.f);

    // Steps add up: two calls with 10 set the target at 20, not at 10. At 0.004 s a unit the bar
    // needs 0.08 s, so one second is ample and the value then has to rest on the target.
    preload->UpdateSlider(10);
    preload->UpdateSlider(10);
    game.Advance(1.0);
    EXPECT_FLOAT_EQ(preload->GetRefs().slider->Value(), 20.f);
    // 15 more on top of 20 gives 35. Reaching a target is not the end, so IsDone stays false here.
    preload->UpdateSlider(15);
    game.Advance(1.0);
    EXPECT_FLOAT_EQ(preload->GetRefs().slider->Value(), 35.f);
    EXPECT_FALSE(preload->IsDone());

    // A step of zero stands for the last one and sends the bar to 100 from wherever it is, here 65
    // units away or 0.26 s.
    preload->UpdateSlider(0);
    // One unit per 0.004 s, however the frames fall: a slow frame of 0.1 s
    // moves the bar 25 units at once (not one), then 60 frames a second
    // bring it to the end in the remaining 0.16 s and no sooner.
    ASSERT_FLOAT_EQ(App::PreloadSMLoader::STEP_SECONDS, 0.004f);
    game.Stall(0.1);
    game.RunFrames(1);
    EXPECT_NEAR(preload->GetRefs().slider->Value(), 60.f, 1.f);
    // From about 60 this adds 30 units, to about 90, and the bound of 96 leaves room for a frame
    // or two. The next 0.06 s would add 15, so the bar passes the end and must stop at exactly
    // 100.
    game.Advance(0.12);
    EXPECT_FALSE(preload->IsDone());
    EXPECT_LE(preload->GetRefs().slider->Value(), 96.f);
    game.Advance(0.06);
    EXPECT_TRUE(preload->IsDone());
    EXPECT_FLOAT_EQ(preload->GetRefs().slider->Value(), 100.f);
}

TEST(LeaguesSMLoaderItemTest, ProgressIsAPercentInItsShortestForm)
{
    // Zero gives an empty text instead of "0%", and a decimal appears only when needed, as in
    // 37.5%. 0.03 and 0.33 have no exact binary form, so their rows demand a rounded result with
    // neither a lost unit nor stray digits.
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.f, ""}, {0.5f, "50%"}, {0.375f, "37.5%"}, {1.f, "100%"}, {0.03f, "3%"}, {0.33f, "33%"}};
    for (const auto& c : cases)
        EXPECT_EQ(App::LeaguesSMLoader_ItemLoader::GetProgressPercent(c.progress), c.text) << c.progress;
}

using App::LeaguesSMLoader_ItemLoader;
using Mode = App::Single::ModeManager::LeagueMode;

// The tournament list as the Leagues state builds it, on a screen canvas of its own.
class TournamentListTest : public screens_test::ScreensFixture {
protected:
    // The items of `mode`'s list once it is built and has slid in.
    std::vector<LeaguesSMLoader_ItemLoader*> BuildList(Mode mode)
    {
        // The mode is set before the loader is created, so that the list is built for that kind of
        // tournament.
        modes->CurLeagueMode = mode;
        engine::GameObject* canvas = engine::GameObject::CreateUI("Screens");
        canvas->AddComponent<engine::Canvas>();
        auto* list = App::LeaguesSMLoader::CreateTemplate(canvas)->GetComponent<App::LeaguesSMLoader>();
        list->StartCoroutine(list->IEInit());
        // Building takes an unknown number of frames, so the game runs until the content is
        // switched on, for five seconds at most. The fixed time after it lets the slide finish,
        // since positions are still moving until then.
        EXPECT_TRUE(game.RunUntil([list] { return list->GetRefs().content && list->GetRefs().content->IsActiveSelf(); }, 5.0));
        game.Advance(1.5);
        std::vector<LeaguesSMLoader_ItemLoader*> items;
        // Items bound to neither kind of league are left out, which is what lets LeagueOf
        // dereference one of the two without a check.
        for (auto* item : list->GetRefs().holder->GetComponentsInChildren<LeaguesSMLoader_ItemLoader>())
            if (item->MyGKLeague || item->MyRRLeague)
                items.push_back(item);
        // The layout is brought up to date last, so callers may read rectangles from the returned
        // items straight away.
        engine::Canvas::Of(*canvas)->UpdateLayout();
        return items;
    }
    // Expects an item from BuildList, with at least one of the two leagues set.
    static const App::Single::League& LeagueOf(const LeaguesSMLoader_ItemLoader& item)
    {
        if (item.MyGKLeague)
            return *item.MyGKLeague;
        return *item.MyRRLeague;
    }
};

TEST_F(TournamentListTest, APadlockStandsInForTheCupOnExactlyTheLockedItems)
{
    // Beyond the always-open ones, the first won tournament opens one more of each kind.
    App::Single::TournamentPrefs::SetAchievedLeagueIds("gk_harbour/rr_challengers");
    for (Mode mode : {Mode::GK, Mode::RR}) {
        const std::string where = mode == Mode::GK ? "cups: " : "leagues: ";
        const auto items = BuildList(mode);
        ASSERT_GE(items.size(), 3u) << where;
        int locked = 0, open = 0;
        for (const LeaguesSMLoader_ItemLoader* item : items) {
            const App::Single::League& league = LeagueOf(*item);
            ASSERT_TRUE(item->GetRefs().lockObj && item->GetRefs().cup) << where << league.Id;
            // The league decides what is expected and the item's objects are compared with it, so
            // each item must show exactly one of padlock and cup.
            const bool unlocked = league.IsUnlocked();
            (unlocked ? open : locked) += 1;
            EXPECT_EQ(item->GetRefs().lockObj->IsActiveInHierarchy(), !unlocked) << where << league.Id;
            EXPECT_EQ(item->GetRefs().cup->IsActiveInHierarchy(), unlocked) << where << league.Id;
        }
        // Without these two counts a list that is entirely open or entirely locked would pass the
        // loop above without testing the other case.
        EXPECT_GT(locked, 0) << where << "nothing locked";
        EXPECT_GT(open, 1) << where << "only the first one open";
    }
}

TEST_F(TournamentListTest, TappingThePadlockSaysWhichTournamentToWinFirst)
{
    for (Mode mode : {Mode::GK, Mode::RR}) {
        SCOPED_TRACE(mode == Mode::GK ? "cups" : "leagues");
        const auto items = BuildList(mode);
        const LeaguesSMLoader_ItemLoader* locked = nullptr;
        // Keeps the first locked item in list order, as later ones may lie below the visible part,
        // where a tap could not reach them.
        for (const LeaguesSMLoader_ItemLoader* item : items)
            if (!LeagueOf(*item).IsUnlocked() && !locked)
                locked = item;
        ASSERT_NE(locked, nullptr);
        // The first locked item is on the screen, not scrolled away.
        Tap(locked->GetRefs().lockObj.Get());
        Settle();
        ASSERT_EQ(Dialogs().size(), 1u);
        auto* message = dynamic_cast<App::MessageDialogLoader*>(Dialogs()[0]);
        ASSERT_TRUE(message && message->GetRefs().msgText);
        // The league stores only the id of the one it requires, so the name is looked up in the
        // manager of the same mode and searched for in the message.
        const std::string& needed = LeagueOf(*locked).RequiredLeagueId;
        const std::string required = mode == Mode::GK ? App::Single::GKManager::Ins()->GetLeagueByID(needed)->Name
                                                      : App::Single::RRManager::Ins()->GetLeagueByID(needed)->Name;
        const std::string shown = message->GetRefs().msgText->VisibleText();
        EXPECT_NE(shown.find(required), std::string::npos) << shown;
        // The placeholder must have been replaced by the name, not left standing beside it.
        EXPECT_EQ(shown.find("{0}"), std::string::npos) << shown;
        // The next mode's round asserts exactly one open dialog again, so this one has to go
        // first.
        gui->CleanDialogsHolder();
        Settle();
    }
}

// The window shapes a player meets: the default portrait window, a 3:4
// tablet and a wide landscape desktop window.
class TournamentListLayoutTest : public TournamentListTest, public ::testing::WithParamInterface<glm::vec2> {
protected:
    // The size is in place before any list exists, since BuildList runs in the test body and
    // creates its canvas there.
    void SetUp() override { engine::Canvas::SetWindowSize(GetParam()); }
};

TEST_P(TournamentListLayoutTest, NameFlagsCounterAndPadlockNeverOverlap)
{
    App::Single::TournamentPrefs::SetAchievedLeagueIds("gk_harbour");
    const std::string shape = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    for (Mode mode : {Mode::GK, Mode::RR}) {
        for (const LeaguesSMLoader_ItemLoader* item : BuildList(mode)) {
            const std::string where = shape + " " + LeagueOf(*item).Id;
            engine::Canvas& canvas = *engine::Canvas::Of(*item->GetGameObject());
            auto rectOf = [&canvas](const engine::GameObject& go) { return canvas.ScreenRect(go); };
            const engine::UiRect row = rectOf(*item->GetGameObject());
            // The shown parts, the name by the room its wrapped lines take.
            std::vector<std::pair<std::string, engine::UiRect>> parts;
            engine::GameObject* nameObject = item->GetRefs().nameText->GetGameObject();
            const engine::UiRect box = rectOf(*nameObject);
            const glm::vec2 ink = item->GetRefs().nameText->PreferredSize(box.width);
            EXPECT_LE(ink.x, box.width + 0.5f) << where;
            EXPECT_LE(ink.y, box.height + 0.5f) << where;
            // The name is taken as left-aligned and vertically centred in its box. With a box at y
            // 100, 60 high, and text 40 high, the part covers 110 to 150. Using the whole box
            // would report overlaps with its empty margins.
            parts.emplace_back("name", engine::UiRect{box.x, box.y + (box.height - ink.y) / 2, ink.x, ink.y});
            // The paths must exist in every item, but hidden parts are not compared, so cup and
            // padlock may share one place.
            for (const char* path : {"Host/Host1Frame", "Host/Host2Frame", "Cup", "Lock"}) {
                const engine::GameObject* go = item->GetGameObject()->FindChild(path);
                ASSERT_NE(go, nullptr) << where << " " << path;
                if (go->IsActiveInHierarchy())
                    parts.emplace_back(path, rectOf(*go));
            }
            for (size_t i = 0; i < parts.size(); ++i) {
                const engine::UiRect& r = parts[i].second;
                EXPECT_TRUE(r.x >= row.x - 0.5f && r.Right() <= row.Right() + 0.5f && r.y >= row.y - 0.5f
                            && r.Bottom() <= row.Bottom() + 0.5f)
                    << where << ": " << parts[i].first << " leaves its item";
                // Starting at i + 1 visits each pair once and never compares a part with itself:
                // four shown parts give six pairs.
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    const engine::UiRect both = r.Intersect(parts[j].second);
                    EXPECT_TRUE(both.width <= 0.5f || both.height <= 0.5f)
                        << where << ": " << parts[i].first << " overlaps " << parts[j].first;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TournamentListLayoutTest,
                         ::testing::Values(glm::vec2(540, 960), glm::vec2(1536, 2048), glm::vec2(1920, 1080)),
                         [](const ::testing::TestParamInfo<glm::vec2>& test) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence the "x" and the whole numbers, as in 540x960.
                             return std::to_string(int(test.param.x)) + "x" + std::to_string(int(test.param.y));
                         });

} // namespace
