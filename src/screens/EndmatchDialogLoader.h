// Shown at the end of every match: the final score with both flags and
// names, who won (or the draw, or the 0-3 an abandoned match counts as),
// the user's goals, saves and misses, and the coins the match earned.
#pragma once

#include "screens/DialogLoader.h"

#include <utility>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class Match;

class EndmatchDialogLoader : public DialogLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Image> coinImg;
        engine::Ref<engine::Text> coinText;
        engine::Ref<engine::Text> goalText;
        engine::Ref<engine::Text> savedText;
        engine::Ref<engine::Text> missedText;
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Image> homeFlagImg;
        engine::Ref<engine::Image> awayFlagImg;
        engine::Ref<engine::Text> homeNameText;
        engine::Ref<engine::Text> awayNameText;
        engine::Ref<engine::Text> scoreText;
        engine::Ref<engine::Text> resultText;
        engine::Ref<engine::Text> coinCaptionText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }
    // Optional: the template's score block and captions.

    // The counts from the mode manager, the score from the current match.
    void Init();

private:
    void ShowScore(const Match& match);
    Refs _refs;
};

} // namespace App
