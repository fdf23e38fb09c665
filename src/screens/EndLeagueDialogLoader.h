// Shown when the user's team has won a cup or finished a league: the final
// place, the reward in coins and cups (the coin line stays hidden).
#pragma once

#include "screens/DialogLoader.h"

#include <cstdint>
#include <utility>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class EndLeagueDialogLoader : public DialogLoader {
public:
    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Text> msgText;
        engine::Ref<engine::Text> rewardText;
        engine::Ref<engine::Image> coinImg;
        engine::Ref<engine::Text> coinText;
        engine::Ref<engine::Text> cupText;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    void Init(int32_t coin, int32_t pos);

private:
    Refs _refs;
};

} // namespace App
