// The drawn look of the big result word: a dark band across the screen with
// the word on it, and the blocker as a real input catcher. Dress() adds it to
// an object made by YellingTextEffectLoader::Build; the component then shows
// the effect's word, coloured by the kind of result.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace App {

class YellingTextEffectLoader;

class YellingTextLook : public engine::Component {
public:
    static void Dress(engine::GameObject* effect);

protected:
    void LateUpdate() override;

private:
    engine::Ref<YellingTextEffectLoader> _effect;
    engine::Text* _word = nullptr;
};

} // namespace App
