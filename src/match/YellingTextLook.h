// The drawn look of the big result word: a dark band across the screen with
// the word on it, and the blocker as a real input catcher. Dress() adds it to
// an object made by YellingTextEffectLoader::Build; the component then shows
// the effect's word, coloured by the kind of result.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class YellingTextEffectLoader;

class YellingTextLook : public engine::Component {
public:
    // The least contrast of the word against what is behind it (the band over the scene).
    static constexpr float MIN_CONTRAST = 4.5f;
    // Canvas units left free at each side of the word.
    static constexpr float WORD_MARGIN = 50.f;

    static void Dress(engine::GameObject* effect);

    // The band at `bandAlpha` of its full strength laid over `behind`.
    [[nodiscard]] static engine::Color BandOver(const engine::Color& behind, float bandAlpha);
    // `color`, lightened until it reads on the band.
    [[nodiscard]] static engine::Color Readable(engine::Color color);
    // The colour the word of `effect` is drawn in.
    [[nodiscard]] static engine::Color WordColorOf(const YellingTextEffectLoader& effect);

protected:
    void LateUpdate() override;

private:
    engine::Ref<YellingTextEffectLoader> _effect;
    engine::Text* _word = nullptr;
    // The readable colour of the last word colour asked for: lightening
    // searches by contrast, too dear for every frame of the same word.
    std::optional<engine::Color> _readableOf;
    engine::Color _readable;
};

} // namespace App
