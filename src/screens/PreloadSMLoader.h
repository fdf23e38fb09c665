// The loading bar of the start-up screen (state Preload). The start-up
// sequence raises the bar's target in steps; the bar climbs one unit per
// STEP_SECONDS of game time (several in one slow frame) and
// reports IsDone once full. A plain
// component without slides; created and destroyed by SMManager.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <utility>

namespace engine {
class GameObject;
class Image;
class Slider;
} // namespace engine

namespace App {

class PreloadSMLoader : public engine::Component {
public:
    // The whole bar in 0.4 s: the start's work is done long before, and a
    // slower bar only holds the player back from Home.
    static constexpr float STEP_SECONDS = 0.004f;

    // Raises the target by `param`; 0 sets it to the bar's maximum.
    void UpdateSlider(float param);
    [[nodiscard]] bool IsDone() const noexcept { return _isDone; }
    [[nodiscard]] float NextSliderValue() const noexcept { return _nextSliderValue; }

    // What its template builds for it, handed over once (SetRefs) before it wakes.
    struct Refs {
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Image> sliderImg;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // The screen's template, built under `parent`.
    static engine::GameObject* CreateTemplate(engine::GameObject* parent);

protected:
    void Awake() override;

private:
    [[nodiscard]] engine::Task IEUpdateSlider();

    float _nextSliderValue = 0.f;
    bool _isDone = false;
    Refs _refs;
};

} // namespace App
