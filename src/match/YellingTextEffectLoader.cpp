/*
 * Shows one shouted word: a band fades in, the word slides on from the left, holds, slides off to
 * the right, and the object destroys itself. Build makes the UI and hands over the references,
 * Init stores the type and starts IERun, and IERun runs IEBand and IESlide beside its own waits to
 * keep the timing. The text source and the list of live words are shared by all instances, which
 * lets a new word remove the older ones.
 */
#include "match/YellingTextEffectLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace App {

namespace {

std::function<std::string(const std::string&)>& TextSource()
{
    static std::function<std::string(const std::string&)> source;
    return source;
}

// The words started and not yet gone, so that a new one can clear the others.
std::vector<engine::Ref<YellingTextEffectLoader>>& LiveWords()
{
    static std::vector<engine::Ref<YellingTextEffectLoader>> words;
    return words;
}

// The tweening library's default easing.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

} // namespace

// The names are part of the text keys: IERun turns KeeperSave into "EffectText_KeeperSave", so
// changing one changes the lookup. A value outside the enum falls through to "Goal".
const char* YellingTextEffectLoader::TypeName(YellingTextType type) noexcept
{
    switch (type) {
    case YellingTextType::Save: return "Save";
    case YellingTextType::Goal: return "Goal";
    case YellingTextType::Miss: return "Miss";
    case YellingTextType::Win: return "Win";
    case YellingTextType::Lose: return "Lose";
    case YellingTextType::Draw: return "Draw";
    case YellingTextType::Quit: return "Quit";
    case YellingTextType::KeeperSave: return "KeeperSave";
    case YellingTextType::GoalAgainst: return "GoalAgainst";
    }
    return "Goal";
}

void YellingTextEffectLoader::SetTextSource(std::function<std::string(const std::string&)> source)
{
    TextSource() = std::move(source);
}

engine::GameObject* YellingTextEffectLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("YellingText", parent);
    root->GetRectTransform()->StretchToParent();
    engine::GameObject* block = engine::GameObject::CreateUI("BlockImg", root);
    block->GetRectTransform()->StretchToParent();
    engine::GameObject* band = engine::GameObject::CreateUI("Bg", root);
    band->GetRectTransform()->sizeDelta = {1080.0f, 260.0f};
    engine::GameObject* text = engine::GameObject::CreateUI("Text", band);
    text->GetRectTransform()->sizeDelta = {1000.0f, 220.0f};

    auto* loader = root->AddComponent<YellingTextEffectLoader>();
    loader->SetRefs({.blockImg = block, .bgCG = band->AddComponent<engine::CanvasGroup>(), .textRT = text->GetRectTransform()});
    loader->Awake(); // the references exist only now
    return root;
}

// Sets the pose that IERun starts from: band transparent, blocker off, word off screen to the
// left. IERun reads the band's alpha and the word's position back as its starting values.
void YellingTextEffectLoader::Awake()
{
    if (_refs.bgCG) _refs.bgCG->alpha = 0.0f;
    if (_refs.blockImg) _refs.blockImg->SetActive(false);
    _textColor = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (_refs.textRT) _refs.textRT->anchoredPosition = {-OffScreenX(), 0.0f};
}

// A distance from the centre, used with either sign. A canvas 1080 wide gives 1080; one narrower
// than 600 still gives 600.
float YellingTextEffectLoader::OffScreenX() noexcept
{
    // The word is never wider than the canvas: a canvas width from the middle clears it.
    return std::max(engine::Canvas::Size().x, 600.0f);
}

void YellingTextEffectLoader::OnDestroy()
{
    auto& words = LiveWords();
    // Dead references are dropped along with this word's own entry.
    std::erase_if(words, [this](const engine::Ref<YellingTextEffectLoader>& w) { return !w || w.Get() == this; });
}

// With canDestroySelf false the word stays up after its hold time until the flag becomes true.
void YellingTextEffectLoader::Init(YellingTextType yellingTextType, bool canDestroySelf)
{
    _yellingTextType = yellingTextType;
    _canDestroySelf = canDestroySelf;
    StartCoroutine(IERun());
}

// Linear fade. The value is written before time advances, so the first frame shows alphaFrom, and
// the last line lands exactly on alphaTo. A zero duration skips the loop, and with it the
// division.
engine::Task YellingTextEffectLoader::IEBand(float delay, float duration, float alphaFrom, float alphaTo)
{
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (_refs.bgCG) _refs.bgCG->alpha = alphaFrom + (alphaTo - alphaFrom) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    if (_refs.bgCG) _refs.bgCG->alpha = alphaTo;
}

engine::Task YellingTextEffectLoader::IESlide(float delay, float duration, glm::vec2 from, glm::vec2 to)
{
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Fast at first, then slowing: at half the time the word has covered 1 - 0.5 * 0.5 = 0.75
        // of the way.
        const float k = OutQuad(std::clamp(elapsed / duration, 0.0f, 1.0f));
        if (_refs.textRT) _refs.textRT->anchoredPosition = from + (to - from) * k;
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    if (_refs.textRT) _refs.textRT->anchoredPosition = to;
}

engine::Task YellingTextEffectLoader::IERun()
{
    // The five kick results switch the blocker on; Win, Lose, Draw and Quit leave it off.
    const bool blocks = _yellingTextType == YellingTextType::Save || _yellingTextType == YellingTextType::Goal
        || _yellingTextType == YellingTextType::Miss || _yellingTextType == YellingTextType::KeeperSave
        || _yellingTextType == YellingTextType::GoalAgainst;
    if (blocks && _refs.blockImg) _refs.blockImg->SetActive(true);
    const std::string key = std::string("EffectText_") + TypeName(_yellingTextType);
    // Without a text source the key itself is shown.
    _text = TextSource() ? TextSource()(key) : key;

    // One word at a time: a word still up (the last kick's, say) goes now.
    auto& words = LiveWords();
    for (const auto& other : words)
        if (other && other.Get() != this) engine::Destroy(other->GetGameObject());
    words.clear();
    words.emplace_back(this);

    // The band comes up while the word waits off screen, then the word slides
    // on; leaving, the word slides off before the band goes. The in, hold and
    // out times stay as set.
    const float bandIn = _tweenTimeIn * BAND_SHARE, bandOut = _tweenTimeOut * BAND_SHARE;
    const glm::vec2 start = _refs.textRT ? _refs.textRT->anchoredPosition : glm::vec2(-OffScreenX(), 0.0f);
    // Both coroutines start now, and the slide's delay is the band's duration, so together they
    // fill _tweenTimeIn, the time waited below. With an in time of 0.5 and a share of 0.4, say,
    // the band would take 0.2 and the slide 0.3.
    StartCoroutine(IEBand(0.0f, bandIn, _refs.bgCG ? _refs.bgCG->alpha : 0.0f, 1.0f));
    StartCoroutine(IESlide(bandIn, _tweenTimeIn - bandIn, start, {0.0f, 0.0f}));
    co_await engine::WaitForSeconds{_tweenTimeIn};
    co_await engine::WaitForSeconds{_tweenTimeWait};
    co_await engine::WaitUntil{[this] { return _canDestroySelf; }};

    // Leaving starts from where the word actually is, so it does not jump.
    const glm::vec2 here = _refs.textRT ? _refs.textRT->anchoredPosition : glm::vec2(0.0f);
    StartCoroutine(IESlide(0.0f, _tweenTimeOut - bandOut, here, {OffScreenX(), here.y}));
    // Mirrors the entry: the fade waits out the slide, and both end with _tweenTimeOut, just
    // before the object is destroyed.
    StartCoroutine(IEBand(_tweenTimeOut - bandOut, bandOut, _refs.bgCG ? _refs.bgCG->alpha : 1.0f, 0.0f));
    co_await engine::WaitForSeconds{_tweenTimeOut};
    engine::Destroy(GetGameObject());
}

} // namespace App
