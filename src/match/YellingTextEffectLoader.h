// The big result word that slides across the screen after every kick (goal,
// save, miss) and at the end of a match (win, lose, draw, quit): in over
// 0.5 s, held 0.5 s, out over 0.5 s, then the object destroys itself. While
// a kick's word is up, its blocker swallows input. Made by the match under
// its effect holder; the UI draws the state below.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>
#include <string>

namespace App {

class YellingTextEffectLoader : public engine::Component {
public:
    enum class YellingTextType { Save = 0, Goal = 1, Miss = 2, Win = 3, Lose = 4, Draw = 5, Quit = 6 };

    [[nodiscard]] static const char* TypeName(YellingTextType type) noexcept;

    engine::GameObject* _blockImg = nullptr; // enabled = active
    engine::CanvasGroup* _bgCG = nullptr;
    std::string _text;
    engine::Color _textColor;
    engine::RectTransform* _textRT = nullptr;
    float _tweenTimeIn = 0.5f;
    float _tweenTimeWait = 0.5f;
    float _tweenTimeOut = 0.5f;

    void Init(YellingTextType yellingTextType, bool canDestroySelf);
    // Lets a text made with canDestroySelf false leave.
    void SetDestroySelf() noexcept { _canDestroySelf = true; }
    [[nodiscard]] YellingTextType Type() const noexcept { return _yellingTextType; }
    [[nodiscard]] bool IsBlockingInput() const noexcept { return _blockImg && _blockImg->IsActiveSelf(); }

    // The words come from the language table ("EffectText_Goal", ...); until
    // one is installed the key itself is shown.
    static void SetTextSource(std::function<std::string(const std::string& key)> source);

    // The yelling-text object with its blocker, band and word, under `parent`.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    engine::Task IERun();
    engine::Task IETween(float duration, float alphaFrom, float alphaTo, glm::vec2 from, glm::vec2 to);

    YellingTextType _yellingTextType = YellingTextType::Goal;
    bool _canDestroySelf = true;
};

} // namespace App
