// Shown when the user's team has won a cup or finished a league: the final
// place, the reward in coins and cups (the coin line stays hidden).
#pragma once

#include "screens/DialogLoader.h"

#include <cstdint>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class EndLeagueDialogLoader : public DialogLoader {
public:
    engine::Ref<engine::Text> _msgText;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::Image> _coinImg;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _cupText;

    void Init(int32_t coin, int32_t pos);
};

} // namespace App
