/*
 * Makes the guides' messages and finger marker and animates the marker. Message and Finger build
 * small UI trees, and MessageRect finds the way back from a text to the band that holds it.
 * IESlideFinger is a coroutine that moves the marker once per frame along a straight line, over
 * and over.
 */
#include "match/GuideArt.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace App {

engine::Text* GuideArt::Message(engine::GameObject* parent, const char* name, glm::vec2 position, float fontSize, int lines)
{
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    engine::RectTransform* rt = object->GetRectTransform();
    rt->anchoredPosition = position;
    // The height follows font size and line count: size 40 with two lines gives 40 * (0.5 + 2.5) =
    // 120.
    rt->sizeDelta = {1000.0f, fontSize * (0.5f + 1.25f * float(lines))};
    auto* band = object->AddComponent<engine::Image>();
    band->color = engine::Color{0.0f, 0.0f, 0.0f, 0.45f};
    band->cornerRadius = 24.0f;
    // The band must not catch touches, since the player swipes across the guide.
    band->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::CreateUI("Label", object);
    label->GetRectTransform()->StretchToParent();
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->fontStyle = engine::FontStyle::Bold;
    // The keys' texts run longer in some languages: smaller, never out of the band.
    text->bestFit = true;
    text->minFontSize = fontSize * 0.6f;
    text->color = engine::Color{1.0f, 0.95f, 0.4f, 1.0f};
    return text;
}

bool GuideArt::KeysInUse() { return engine::Input::LastDevice() != engine::InputDevice::Pointer; }

engine::RectTransform* GuideArt::MessageRect(engine::Text* text)
{
    // Message puts the text on a child of the band, so the parent is the rectangle to move; a null
    // text gives null.
    engine::Transform* band = text ? text->GetTransform().Parent() : nullptr;
    return band ? band->GetGameObject().GetRectTransform() : nullptr;
}

engine::RectTransform* GuideArt::Finger(engine::GameObject* parent)
{
    // A fingertip: a white disc in a soft ring.
    engine::GameObject* ring = engine::GameObject::CreateUI("Finger", parent);
    ring->GetRectTransform()->sizeDelta = {150.0f, 150.0f};
    auto* halo = ring->AddComponent<engine::Image>();
    halo->color = engine::Color{1.0f, 1.0f, 1.0f, 0.35f};
    // Half the side length as corner radius turns the square into a disc.
    halo->cornerRadius = 75.0f;
    halo->raycastTarget = false;
    engine::GameObject* tip = engine::GameObject::CreateUI("Tip", ring);
    tip->GetRectTransform()->sizeDelta = {80.0f, 80.0f};
    auto* dot = tip->AddComponent<engine::Image>();
    dot->color = engine::Color{1.0f, 1.0f, 1.0f, 0.95f};
    dot->cornerRadius = 40.0f;
    dot->raycastTarget = false;
    return ring->GetRectTransform();
}

engine::Task GuideArt::IESlideFinger(engine::RectTransform* finger, glm::vec2 from, glm::vec2 to, float moveTime,
                                     float (*ease)(float), float pause)
{
    // For a finger that is not null this does not end by itself. moveTime has to be above zero,
    // because the wait for the next frame sits inside the inner loop.
    while (finger) {
        float elapsed = 0.0f;
        finger->anchoredPosition = from;
        while (elapsed < moveTime) {
            co_await engine::NextFrame{};
            elapsed += engine::Time::DeltaTime();
            // The clamp makes the last step land on the end even if a frame overshoots. Halfway
            // through, an ease of 1 - (1 - t)^2 gives 0.75 of the way.
            const float k = ease(std::clamp(elapsed / moveTime, 0.0f, 1.0f));
            finger->anchoredPosition = from + (to - from) * k;
        }
        if (pause > 0.0f)
            co_await engine::WaitForSeconds{pause};
    }
}

} // namespace App
