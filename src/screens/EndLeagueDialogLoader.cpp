#include "screens/EndLeagueDialogLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/CurrentLanguage.h"

#include <string>

namespace App {
namespace {
// "{0}" of a format text replaced by `value`, every occurrence.
std::string FormatFirst(std::string text, const std::string& value)
{
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}
} // namespace

void EndLeagueDialogLoader::Init(int32_t coin, int32_t pos)
{
    const Language& lang = CurrentLanguage();
    if (engine::Text* msg = _msgText.Get())
        msg->SetText(pos == 1 ? lang.EndLeagueDialog_MsgText_Top1
                              : FormatFirst(lang.EndLeagueDialog_MsgText_NotTop1, std::to_string(pos)));
    if (engine::Text* reward = _rewardText.Get())
        reward->SetText(lang.EndLeagueDialog_RewardText);
    if (engine::Text* coinText = _coinText.Get())
        coinText->SetText(std::to_string(coin));
    if (engine::Text* cup = _cupText.Get())
        cup->SetText(pos == 1 ? "1" : "0");
    if (engine::Image* coinImg = _coinImg.Get())
        coinImg->GetGameObject()->SetActive(false);
    if (engine::Text* coinText = _coinText.Get())
        coinText->GetGameObject()->SetActive(false);
    StartCoroutine(IEShow(true));
}

} // namespace App
