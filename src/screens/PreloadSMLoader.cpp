// The loading bar and its template.
#include "screens/PreloadSMLoader.h"

#include "common/ColorPool.h"
#include "common/UiColor.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiNode.h"

#include <algorithm>
#include <cmath>

namespace App {

// Empties the bar and starts its climbing loop, so UpdateSlider only has to move the target.
void PreloadSMLoader::Awake()
{
    if (_refs.slider)
        _refs.slider->SetValue(0.f);
    if (_refs.sliderImg)
        _refs.sliderImg->color = ToUiColor(ColorPool::Ins().Red);
    StartCoroutine(IEUpdateSlider());
}

// Targets add up: calls with 30 and then 20 put the target at 50, however far the bar has climbed.
void PreloadSMLoader::UpdateSlider(float param)
{
    _nextSliderValue += param;
    // Adding 0 changed nothing above, so a call with 0 is free to mean "fill up".
    if (param == 0.f && _refs.slider)
        _nextSliderValue = _refs.slider->MaxValue();
}

engine::Task PreloadSMLoader::IEUpdateSlider()
{
    // The bar climbs by the time that has passed, not by frames: a slow
    // frame (a browser, a software rasteriser) would otherwise stretch the
    // start by a frame per unit. Time waited at a target earns nothing.
    double owed = 0.0;
    // The reference is tested again after each frame, since the slider can be destroyed while the
    // task waits.
    while (_refs.slider) {
        const float value = _refs.slider->Value();
        if (value < _nextSliderValue) {
            owed += engine::Time::DeltaTime() / STEP_SECONDS;
            // Only whole units move the bar and the fraction stays owed: a frame of 0.018 s earns
            // 4.5 units, moves 4 and carries 0.5 over.
            const double steps = std::floor(owed);
            if (steps >= 1.0) {
                owed -= steps;
                // Capped so that a long frame cannot overshoot: at 48 with 5 steps and a target of
                // 50, the bar stops at 50.
                _refs.slider->SetValue(std::min(value + static_cast<float>(steps), _nextSliderValue));
            }
        } else {
            owed = 0.0;
        }
        if (_refs.slider->Value() >= _refs.slider->MaxValue()) {
            _isDone = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::GameObject* PreloadSMLoader::CreateTemplate(engine::GameObject* parent)
{
    Refs r;
    engine::GameObject* fill = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* root =
        engine::UiNode("PreloadSM").Stretch().Active(false).Image({0.05f, 0.09f, 0.2f, 1.f})
            .Child(engine::UiNode("Slider").Anchors({0.5f, 0.f}, {0.5f, 0.f}).Pos(0, 320).Size(800, 40)
                       .Image({1.f, 1.f, 1.f, 0.25f}, 20)
                       .With<engine::Slider>([](engine::Slider& s) {
                           // The range sets the duration: 100 units at STEP_SECONDS each.
                           s.SetRange(0.f, 100.f);
                           s.wholeNumbers = true;
                           s.SetInteractable(false);
                       })
                       .Out(slider)
                       .Child(engine::UiNode("Fill").Stretch().Image(engine::Color::White(), 20, false).Out(fill)))
            .Child(engine::UiNode("Title").Anchors({0.f, 0.5f}, {1.f, 0.5f}).Pos(0, 200).Size(0, 200)
                       .Label("Vantaro 2020", 110, engine::Color::White()))
            .Build(parent);
    auto* loader = root->AddComponent<PreloadSMLoader>();
    if (slider) {
        slider->fill = fill;
        r.slider = slider;
    }
    r.sliderImg = fill ? fill->GetComponent<engine::Image>() : nullptr;
    loader->SetRefs(std::move(r));
    // The root was built inactive, so that Awake runs only now and finds the references stored by
    // SetRefs.
    root->SetActive(true);
    return root;
}

} // namespace App
