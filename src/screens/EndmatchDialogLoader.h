// Shown at the end of every match: the final score with both flags and
// names, who won (or the draw, or the 0-3 an abandoned match counts as),
// the user's goals, saves and misses, and the coins the match earned.
#pragma once

#include "screens/DialogLoader.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class Match;

class EndmatchDialogLoader : public DialogLoader {
public:
    engine::Ref<engine::Image> _coinImg;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _goalText;
    engine::Ref<engine::Text> _savedText;
    engine::Ref<engine::Text> _missedText;
    // Optional: the template's score block and captions.
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Image> _homeFlagImg;
    engine::Ref<engine::Image> _awayFlagImg;
    engine::Ref<engine::Text> _homeNameText;
    engine::Ref<engine::Text> _awayNameText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Text> _resultText;
    engine::Ref<engine::Text> _coinCaptionText;

    // The counts from the mode manager, the score from the current match.
    void Init();

private:
    void ShowScore(const Match& match);
};

} // namespace App
