// Shown at the end of every match: the user's goals, saves and misses of
// the match just played (the coin line stays hidden).
#pragma once

#include "screens/DialogLoader.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class EndmatchDialogLoader : public DialogLoader {
public:
    engine::Ref<engine::Image> _coinImg;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _goalText;
    engine::Ref<engine::Text> _savedText;
    engine::Ref<engine::Text> _missedText;

    void Init();
};

} // namespace App
