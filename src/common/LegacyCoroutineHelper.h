// Ready-made frame tasks for presentation: a real-time wait, scale, move and
// fade tweens, an animated "..." text and a counting number. One instance is
// created at start-up under the immortal holder and lives for the whole run;
// the tasks themselves need no instance: callers start them on their own
// components and wait for them.
#pragma once

#include "base/Debug.h"
#include "base/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

#include <glm/vec2.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <string>

namespace engine {
class CanvasGroup;
}

namespace App::Legacy {

// A text component as the text tasks need it.
template <class T>
concept TextComponent = std::derived_from<T, engine::Component> && requires(T& text, std::string s) {
    { text.GetText() } -> std::convertible_to<std::string>;
    text.SetText(s);
};

class LegacyCoroutineHelper : public Singleton<LegacyCoroutineHelper> {
public:
    static constexpr float MAX_REAL_STEP = 0.2f;
    static constexpr float DOT_STEP_SECONDS = 0.25f;
    static constexpr float NUMBER_EFFECT_SECONDS = 1.f;

    // Seconds of unscaled time; one long frame counts for at most 0.2 s.
    [[nodiscard]] static engine::Task IEWaitForRealSeconds(float aTime);

    // Local scale to (scale.x, scale.y, 1) in real time; time 0 means 1 s and
    // an unset easing is linear. Ends when the tween does (or its object goes).
    [[nodiscard]] static engine::Task IEScaleObj(engine::GameObject* objParam, glm::vec2 scale, float time,
                                                 engine::Ease easeType);
    // The anchored position of the object's rectangle to newPos, in real time,
    // with the same defaults.
    [[nodiscard]] static engine::Task IEMoveObj(engine::GameObject* objectParam, glm::vec2 newPos, float time,
                                                engine::Ease easyType);
    // The group's alpha to value over time seconds of game time, default easing.
    [[nodiscard]] static engine::Task IEFadeObj(engine::GameObject* objParam, engine::CanvasGroup* cg, float value,
                                                float time);

    // "", ".", "..", "..." every quarter of a real second while the text lives.
    template <TextComponent TextT>
    [[nodiscard]] static engine::Task IEDoDotEffect(TextT* textComp)
    {
        engine::Ref<TextT> text(textComp);
        if (!text)
            co_return;
        text->SetText("");
        static constexpr const char* dots[] = {".", "..", "..."};
        for (int i = 0; text; i = (i + 1) % 3) {
            co_await IEWaitForRealSeconds(DOT_STEP_SECONDS);
            if (text)
                text->SetText(dots[i]);
        }
    }

    // Counts the integer shown in the text up (or down) to updatedValue over
    // one real second; the task itself ends at once. A text that holds no
    // integer logs an error and shows the value straight away.
    template <TextComponent TextT>
    [[nodiscard]] static engine::Task IEDoUpdatingNumberEffectInTextComponent(TextT* textComp, int updatedValue)
    {
        if (!textComp || !textComp->GetGameObject() || !textComp->GetGameObject()->IsActiveInHierarchy())
            co_return;
        const std::string shown = textComp->GetText();
        int from = 0;
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), from);
        if (shown.empty() || error != std::errc() || end != shown.data() + shown.size()) {
            Debug::LogError("[IEDoUpdatingNumberEffectInTextComponent] Not a number: \"" + shown + "\"",
                            LogContext::Of<LegacyCoroutineHelper>());
            textComp->SetText(std::to_string(updatedValue));
            co_return;
        }
        engine::Ref<TextT> text(textComp);
        engine::TweenManager::Value<float>(
            static_cast<float>(from), static_cast<float>(updatedValue), NUMBER_EFFECT_SECONDS,
            [text](const float& value) {
                if (text)
                    text->SetText(std::to_string(static_cast<int>(std::trunc(value))));
            },
            engine::TweenOptions().SetEase(engine::Ease::Linear).SetRealTime(), textComp);
        co_return;
    }

protected:
    void Awake() override;
};

} // namespace App::Legacy
