#include "match/YellingTextEffectLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace App {

namespace {

std::function<std::string(const std::string&)>& TextSource()
{
    static std::function<std::string(const std::string&)> source;
    return source;
}

// The tweening library's default easing.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

} // namespace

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
    loader->_blockImg = block;
    loader->_bgCG = band->AddComponent<engine::CanvasGroup>();
    loader->_textRT = text->GetRectTransform();
    loader->Awake(); // the references exist only now
    return root;
}

void YellingTextEffectLoader::Awake()
{
    if (_bgCG) _bgCG->alpha = 0.0f;
    if (_blockImg) _blockImg->SetActive(false);
    _textColor = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (_textRT) _textRT->anchoredPosition = {-600.0f, 0.0f};
}

void YellingTextEffectLoader::Init(YellingTextType yellingTextType, bool canDestroySelf)
{
    _yellingTextType = yellingTextType;
    _canDestroySelf = canDestroySelf;
    StartCoroutine(IERun());
}

engine::Task YellingTextEffectLoader::IETween(float duration, float alphaFrom, float alphaTo, glm::vec2 from,
                                              glm::vec2 to)
{
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float k = OutQuad(std::clamp(elapsed / duration, 0.0f, 1.0f));
        if (_bgCG) _bgCG->alpha = alphaFrom + (alphaTo - alphaFrom) * k;
        if (_textRT) _textRT->anchoredPosition = from + (to - from) * k;
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    if (_bgCG) _bgCG->alpha = alphaTo;
    if (_textRT) _textRT->anchoredPosition = to;
}

engine::Task YellingTextEffectLoader::IERun()
{
    const bool blocks = _yellingTextType == YellingTextType::Save || _yellingTextType == YellingTextType::Goal
        || _yellingTextType == YellingTextType::Miss;
    if (blocks && _blockImg) _blockImg->SetActive(true);
    const std::string key = std::string("EffectText_") + TypeName(_yellingTextType);
    _text = TextSource() ? TextSource()(key) : key;

    const glm::vec2 start = _textRT ? _textRT->anchoredPosition : glm::vec2(-600.0f, 0.0f);
    StartCoroutine(IETween(_tweenTimeIn, _bgCG ? _bgCG->alpha : 0.0f, 1.0f, start, {0.0f, 0.0f}));
    co_await engine::WaitForSeconds{_tweenTimeIn};
    co_await engine::WaitForSeconds{_tweenTimeWait};
    co_await engine::WaitUntil{[this] { return _canDestroySelf; }};

    const glm::vec2 here = _textRT ? _textRT->anchoredPosition : glm::vec2(0.0f);
    StartCoroutine(IETween(_tweenTimeOut, _bgCG ? _bgCG->alpha : 1.0f, 0.0f, here, {600.0f, here.y}));
    co_await engine::WaitForSeconds{_tweenTimeOut};
    engine::Destroy(GetGameObject());
}

} // namespace App
