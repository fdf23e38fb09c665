/*
 * Fills the end-of-match dialog from two sources: the mode manager gives the coins and counts, the
 * match session gives the teams and score. Either may be absent, and its labels then keep what the
 * template gave them. Init writes the texts first and starts the show coroutine last; ShowScore
 * adds the sides, the score and the result line.
 */
#include "screens/EndmatchDialogLoader.h"

#include "base/AppConstants.h"
#include "common/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DialogTexts.h"
#include "screens/UiStyle.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSession.h"
#include "tournaments/ModeManager.h"
#include "tournaments/Team.h"

#include <string>

namespace App {
namespace {
void SetNumber(const engine::Ref<engine::Text>& text, int32_t value)
{
    if (engine::Text* t = text.Get())
        t->SetText(std::to_string(value));
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value)
{
    if (engine::Text* t = text.Get())
        t->SetText(value);
}

void ShowSide(const TeamPtr& team, const engine::Ref<engine::Image>& flag, const engine::Ref<engine::Text>& name)
{
    // Without a team the template's flag and name stay as they are.
    if (!team)
        return;
    // The sprite path is the flags folder followed directly by the team's Id.
    if (engine::Image* f = flag.Get())
        f->SetSprite(std::string(AppConstants::FLAGS_PATH) + team->Id);
    if (engine::Text* n = name.Get()) {
        n->SetText(DialogTexts().TeamName(team->Id, team->Name));
        n->color = team->IsUser ? UiStyle::Accent() : UiStyle::TEXT;
    }
}
} // namespace

void EndmatchDialogLoader::Init()
{
    const Language& lang = DialogTexts();
    if (const Single::ModeManager* modes = Single::ModeManager::Ins()) {
        SetText(_refs.coinText, "+" + std::to_string(modes->LastCoin()));
        SetNumber(_refs.goalText, modes->LastGoalCount());
        SetNumber(_refs.savedText, modes->LastSaveCount());
        SetNumber(_refs.missedText, modes->LastMissCount());
    }
    // An empty translation keeps the template's own title instead of blanking it.
    if (!lang.EndmatchDialog_TitleText.empty())
        SetText(_refs.titleText, lang.EndmatchDialog_TitleText);
    SetText(_refs.coinCaptionText, lang.EndmatchDialog_CoinText);
    const MatchSession* session = MatchSession::Find();
    if (session && session->CurMatch)
        ShowScore(*session->CurMatch);
    StartCoroutine(IEShow(true));
}

void EndmatchDialogLoader::ShowScore(const Match& match)
{
    ShowSide(match.TeamA, _refs.homeFlagImg, _refs.homeNameText);
    ShowSide(match.TeamB, _refs.awayFlagImg, _refs.awayNameText);
    const Language& lang = DialogTexts();
    // The score as recorded: after a quit that is the 0-3, not the kicks taken.
    SetText(_refs.scoreText, lang.Score(match.GoalA, match.GoalB, true));

    engine::Text* result = _refs.resultText.Get();
    if (!result)
        return;
    // Start from the normal colour; only a quit or a win by the user overrides it below.
    result->color = UiStyle::TEXT;
    // Tested before the winner, because a quit match also has a recorded score that could name
    // one.
    if (match.IsQuit) {
        // The quit text puts the user's goals first, whichever side they played. With the user as
        // TeamB and 3-0 recorded, mine is 0 and theirs is 3, so it reads 0-3 while the score label
        // above keeps the A-B order.
        const bool userIsA = match.TeamA && match.TeamA->IsUser;
        const int mine = userIsA ? match.GoalA : match.GoalB;
        const int theirs = userIsA ? match.GoalB : match.GoalA;
        result->SetText(FormatText(lang.EndmatchDialog_QuitText, lang.Score(mine, theirs)));
        result->color = UiStyle::TEXT_MUTED;
    } else if (TeamPtr winner = match.GetWinner()) {
        result->SetText(FormatText(lang.EndmatchDialog_WinnerText, lang.TeamName(winner->Id, winner->Name)));
        if (winner->IsUser)
            result->color = UiStyle::Accent();
    } else {
        result->SetText(lang.EndmatchDialog_DrawText);
    }
}

} // namespace App
