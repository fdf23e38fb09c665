/*
 * Checks the rows that show a league table and a list of matches, by reading the texts, colours
 * and arrow objects a row holds after Init. A table row is filled from one snapshot record with
 * fields split by plus signs, or becomes the header when there is no record. A match row is filled
 * from a Match and can be filled again as that match changes. Each test creates the headless game
 * before any row.
 */
#include "common/ColorPool.h"
#include "common/LanguageManager.h"
#include "common/UiColor.h"
#include "engine/core/ColorScience.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MatchInfoLoader.h"
#include "screens/RRScheduleSMLoader_TableItemLoader.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using App::RRScheduleSMLoader_TableItemLoader;

// Creates a row without a parent and fills it at once; no record makes a header. The pointer is to
// a component of the created game object, so the caller does not own it.
App::RRScheduleSMLoader_TableItemLoader* Row(const std::optional<std::string>& record, int index)
{
    auto* row = RRScheduleSMLoader_TableItemLoader::CreateTemplate(nullptr)->GetComponent<RRScheduleSMLoader_TableItemLoader>();
    row->Init(record, nullptr, index);
    return row;
}

TEST(LeagueTableRowTest, BandsArrowsAndTheUsersRow)
{
    testing_support::HeadlessGame game;
    const auto& colors = App::ColorPool::Ins();
    // An arrow needs a previous place: 0 to 1 shows none although the numbers differ, while 5 to 2
    // points up and 12 to 19 down. A current place of 0 leaves the position blank. Places 1 and 2
    // are green, 7 keeps the plain row tone and 19 is red.
    const struct {
        const char* record;
        const char* pos;
        bool up, down, mine;
        glm::vec4 bg;
    } cases[] = {
        // PrePos+CurPos+Name+W+D+L+F+A+GD+Pts+IsUser
        {"0+0+Italy+0+0+0+0+0+0+0+False", "", false, false, false, colors.Blue_Light},  // before any match
        {"0+1+Italy+1+0+0+3+1+2+3+False", "1", false, false, false, colors.Green_Light}, // after round 1: no arrows
        {"5+2+Spain+2+0+0+5+1+4+6+True", "2", true, false, true, colors.Green_Light},    // 5th to 2nd
        {"7+7+Chile+1+1+0+2+2+0+4+False", "7", false, false, false, colors.Blue_Light},  // stays
        {"12+19+Peru+0+0+2+0+4+-4+0+False", "19", false, true, false, colors.Red},        // drops into the bottom three
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto* row = Row(std::string(c.record), 0);
        EXPECT_EQ(row->GetRefs().posText->GetText(), c.pos);
        EXPECT_EQ(row->GetRefs().upRankObj->IsActiveSelf(), c.up);
        EXPECT_EQ(row->GetRefs().downRankObj->IsActiveSelf(), c.down);
        EXPECT_EQ(row->IsMine, c.mine);
        EXPECT_EQ(row->GetRefs().bgImg->color, App::ToUiColor(c.bg));
    }
    // The heads are words of the language.
    engine::GameObject::Create("LanguageManager")->AddComponent<App::LanguageManager>()->ChangeLanguage(
        App::LanguageManager::LanguageType::English);
    // Created after the language is chosen, so that its words are the English ones.
    auto* header = Row(std::nullopt, 0);
    EXPECT_EQ(header->GetRefs().nameText->GetText(), "Name");
    EXPECT_EQ(header->GetRefs().pText->GetText(), "Pts");
    // A damaged record shows what it has.
    auto* broken = Row(std::string("3+4"), 1);
    EXPECT_EQ(broken->GetRefs().posText->GetText(), "4");
    EXPECT_EQ(broken->GetRefs().bgImg->color, App::ToUiColor(colors.Blue_Lighter));
}

// The table is built while another tab is selected: the rows' creation hook
// runs only when the table shows again, after they were filled.
TEST(LeagueTableRowTest, RowsFilledUnderAHiddenTableKeepTheirArrowsWhenItShows)
{
    testing_support::HeadlessGame game;
    engine::GameObject* table = engine::GameObject::Create("TableContent");
    // Hidden before the rows are attached, which is what delays their creation hook until after
    // Init.
    table->SetActive(false);
    const struct {
        std::optional<std::string> record;
        bool up, down;
    } cases[] = {
        {std::nullopt, false, false},                       // header
        {"5+2+Spain+2+0+0+5+1+4+6+True", true, false},      // 5th to 2nd
        {"12+19+Peru+0+0+2+0+4+-4+0+False", false, true},   // 12th to 19th
        {"7+7+Chile+1+1+0+2+2+0+4+False", false, false},    // stays
    };
    std::vector<RRScheduleSMLoader_TableItemLoader*> rows;
    for (const auto& c : cases) {
        auto* row = RRScheduleSMLoader_TableItemLoader::CreateTemplate(table)->GetComponent<RRScheduleSMLoader_TableItemLoader>();
        row->Init(c.record, nullptr, 1);
        rows.push_back(row);
    }
    // The hook runs from here on, and it must not reset arrows that Init has already set.
    table->SetActive(true);
    game.RunFrames(1);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].record.value_or("header"));
        // Asks for visibility through the parents, so it also needs the table to be shown, unlike
        // the check of the row's own flag in the test above.
        EXPECT_EQ(rows[i]->GetRefs().upRankObj->IsActiveInHierarchy(), cases[i].up);
        EXPECT_EQ(rows[i]->GetRefs().downRankObj->IsActiveInHierarchy(), cases[i].down);
    }
}

TEST(MatchInfoLoaderTest, GoalsShowOnlyWhenFinishedAndColourTheWinner)
{
    testing_support::HeadlessGame game;
    const auto& colors = App::ColorPool::Ins();
    auto user = std::make_shared<App::Team>("Spain", "ESP", "EU", 6, "Red", true);
    auto other = std::make_shared<App::Team>("Chile", "CHI", "SA", 4, "Red", false);
    App::Match match(1, user, other, true);
    // The goals are set while the match is still unfinished, so the blank score below comes from
    // IsDone and not from missing values.
    match.GoalA = 2;
    match.GoalB = 1;

    auto* row = App::MatchInfoLoader::CreateRow(nullptr);
    row->Init(match, 1, true);
    EXPECT_EQ(row->GetRefs().homeGoalText->GetText(), ""); // not played yet
    EXPECT_EQ(row->GetRefs().homeNameText->color, App::ToUiColor(colors.Orange_Light));
    EXPECT_EQ(row->GetRefs().awayNameText->color, engine::Color::White());
    EXPECT_EQ(row->GetRefs().img->color, App::ToUiColor(colors.Blue_Lighter));

    match.IsDone = true;
    // The same row is filled a second time, so everything shown has to be refreshed, including the
    // background, which now uses index 0.
    row->Init(match, 0, true);
    EXPECT_EQ(row->GetRefs().homeGoalText->GetText(), "2");
    EXPECT_EQ(row->GetRefs().awayGoalText->GetText(), "1");
    EXPECT_EQ(row->GetRefs().homeGoalText->color, App::MatchInfoLoader::GoalColor(colors.Green_Light));
    EXPECT_EQ(row->GetRefs().awayGoalText->color, App::MatchInfoLoader::GoalColor(colors.Red));
    // Still green and red, and readable on the score box over either row tone.
    EXPECT_GT(row->GetRefs().homeGoalText->color.g, row->GetRefs().homeGoalText->color.r);
    EXPECT_GT(row->GetRefs().awayGoalText->color.r, row->GetRefs().awayGoalText->color.g);
    // The score box is laid over the row tone first, so contrast is measured against the blended
    // colour behind the digits. Both goals on both tones make four checks.
    for (const glm::vec4& tone : {colors.Blue_Light, colors.Blue_Lighter})
        for (const engine::Color& goal : {row->GetRefs().homeGoalText->color, row->GetRefs().awayGoalText->color})
            EXPECT_GE(engine::ContrastRatio(goal, engine::Over(App::MatchInfoLoader::SCORE_BOX, App::ToUiColor(tone))), 4.5);
    row->Init(match, 0, false); // a fixture list never shows scores
    EXPECT_EQ(row->GetRefs().homeGoalText->GetText(), "");
    // Sets a score directly on a row whose Init hid it. At 1:1 there is no winner, so both goals
    // take the same orange.
    row->UpdateGoal(1, 1, true);
    EXPECT_EQ(row->GetRefs().homeGoalText->color, App::MatchInfoLoader::GoalColor(colors.Orange));
    EXPECT_EQ(row->GetRefs().awayGoalText->color, App::MatchInfoLoader::GoalColor(colors.Orange));

    // The mark between the goals is the language's: 2:1 in German.
    EXPECT_EQ(row->GetRefs().dashText->GetText(), "-");
    // The language manager is created only now, so the dash checked just before is what a row
    // shows without one.
    App::LanguageManager::InitInstance();
    App::LanguageManager::Ins()->ChangeLanguage(App::LanguageManager::LanguageType::German);
    // Init is not called again, so the existing row has to follow the change of language by
    // itself.
    EXPECT_EQ(row->GetRefs().dashText->GetText(), ":");
    App::LanguageManager::Ins()->ChangeLanguage(App::LanguageManager::LanguageType::English);
}

} // namespace
