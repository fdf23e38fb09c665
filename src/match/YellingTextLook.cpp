#include "match/YellingTextLook.h"

#include "common/ColorPool.h"
#include "common/LabelShadow.h"
#include "common/UiColor.h"
#include "engine/core/ColorScience.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/YellingTextEffectLoader.h"

namespace App {
namespace {

using Type = YellingTextEffectLoader::YellingTextType;

constexpr engine::Color BAND{0.04f, 0.07f, 0.15f, 0.92f};

// On a dark band: good news in green, bad in red, a save in white, a draw in orange.
engine::Color WordColor(Type type)
{
    switch (type) {
    case Type::Goal:
    case Type::Win: return {0.45f, 0.95f, 0.45f, 1.f};
    case Type::Miss:
    case Type::KeeperSave:
    case Type::GoalAgainst:
    case Type::Lose: return {1.f, 0.42f, 0.36f, 1.f};
    case Type::Draw: return ToUiColor(ColorPool::Ins().Orange);
    case Type::Quit: return {0.80f, 0.84f, 0.92f, 1.f};
    case Type::Save: break;
    }
    return engine::Color::White();
}

} // namespace

engine::Color YellingTextLook::BandOver(const engine::Color& behind, float bandAlpha)
{
    const float a = BAND.a * bandAlpha;
    return {BAND.r * a + behind.r * (1.f - a), BAND.g * a + behind.g * (1.f - a), BAND.b * a + behind.b * (1.f - a), 1.f};
}

engine::Color YellingTextLook::Readable(engine::Color color)
{
    // Against the band over the brightest scene; a dark kit colour is lightened
    // towards white, keeping its hue, until it reads.
    const engine::Color behind = BandOver(engine::Color::White(), 1.f);
    return engine::ReadableOn(color, behind, MIN_CONTRAST);
}

namespace {

engine::Color PlainWordColorOf(const YellingTextEffectLoader& effect)
{
    return effect.WordColor ? *effect.WordColor : WordColor(effect.Type());
}

} // namespace

engine::Color YellingTextLook::WordColorOf(const YellingTextEffectLoader& effect)
{
    return Readable(PlainWordColorOf(effect));
}

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name)
{
    if (!parent)
        return nullptr;
    engine::Transform* t = parent->GetTransform().Find(name);
    return t ? &t->GetGameObject() : nullptr;
}

} // namespace

void YellingTextLook::Dress(engine::GameObject* effect)
{
    auto* loader = effect ? effect->GetComponent<YellingTextEffectLoader>() : nullptr;
    if (!loader)
        return;
    auto* look = effect->AddComponent<YellingTextLook>();
    look->_effect = loader;
    // The blocker catches the pointer only while the effect turns it on.
    if (engine::GameObject* block = Child(effect, "BlockImg"))
        block->AddComponent<engine::Image>()->color = engine::Color::Clear();
    if (engine::GameObject* band = Child(effect, "Bg")) {
        // Across the whole width, however wide the canvas.
        engine::RectTransform* rt = band->GetRectTransform();
        rt->anchorMin = {0.f, 0.5f};
        rt->anchorMax = {1.f, 0.5f};
        rt->sizeDelta.x = 0.f;
        auto* image = band->AddComponent<engine::Image>();
        image->color = BAND;
        image->raycastTarget = false;
        if (engine::GameObject* word = Child(band, "Text")) {
            // As wide as the screen less a margin: the fitted size keeps every word inside.
            engine::RectTransform* wordRt = word->GetRectTransform();
            wordRt->anchorMin = {0.f, 0.5f};
            wordRt->anchorMax = {1.f, 0.5f};
            wordRt->sizeDelta.x = -2.f * WORD_MARGIN;
            look->_word = word->AddComponent<engine::Text>();
            look->_word->fontSize = 150.f;
            look->_word->fontStyle = engine::FontStyle::Bold;
            look->_word->wrap = false;
            look->_word->bestFit = true;
            look->_word->minFontSize = 60.f;
            look->_word->shadowColor = LABEL_SHADOW;
            look->_word->shadowOffset = {7.f, 7.f};
        }
    }
    look->LateUpdate();
}

void YellingTextLook::LateUpdate()
{
    YellingTextEffectLoader* effect = _effect.Get();
    if (!effect)
        return;
    if (_word) {
        if (_word->GetText() != effect->Text())
            _word->SetText(effect->Text());
        const engine::Color plain = PlainWordColorOf(*effect);
        if (_readableOf != plain) {
            _readable = Readable(plain);
            _readableOf = plain;
        }
        engine::Color color = _readable;
        color.a *= effect->TextColor().a;
        _word->color = color;
    }
}

} // namespace App
