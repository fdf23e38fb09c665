/*
 * Fills the end-of-competition dialog from a coin reward and a final place, then starts its show
 * coroutine. Each reference is checked before use, so a template without one of the labels still
 * works.
 */
#include "screens/EndLeagueDialogLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DialogTexts.h"
#include "tournaments/ModeManager.h"

#include <string>

namespace App {

void EndLeagueDialogLoader::Init(int32_t coin, int32_t pos)
{
    const Language& lang = DialogTexts();
    // A cup has no table to top: its winner is told so in a cup's words.
    const auto* modes = Single::ModeManager::Ins();
    // The cup wording needs first place, GK mode and a non-empty text; if one is lacking, pos 1
    // falls back to the Top1 text. Pos 3 formats "3" into the NotTop1 text.
    const bool cupWon = pos == 1 && modes && modes->CurLeagueMode == Single::ModeManager::LeagueMode::GK &&
                        !lang.EndLeagueDialog_MsgText_CupWinner.empty();
    if (engine::Text* msg = _refs.msgText.Get())
        msg->SetText(cupWon     ? lang.EndLeagueDialog_MsgText_CupWinner
                     : pos == 1 ? lang.EndLeagueDialog_MsgText_Top1
                                : Language::Format(lang.EndLeagueDialog_MsgText_NotTop1, std::to_string(pos)));
    if (engine::Text* reward = _refs.rewardText.Get())
        reward->SetText(lang.EndLeagueDialog_RewardText);
    if (engine::Text* coinText = _refs.coinText.Get())
        coinText->SetText(std::to_string(coin));
    if (engine::Text* cup = _refs.cupText.Get())
        cup->SetText(pos == 1 ? "1" : "0");
    // The coin amount is written above but its icon and label are switched off before the dialog
    // shows.
    if (engine::Image* coinImg = _refs.coinImg.Get())
        coinImg->GetGameObject()->SetActive(false);
    if (engine::Text* coinText = _refs.coinText.Get())
        coinText->GetGameObject()->SetActive(false);
    StartCoroutine(IEShow(true));
}

} // namespace App
