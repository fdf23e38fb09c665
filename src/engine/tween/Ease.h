// The easing list of the tween manager: Robert Penner's curves by name. The
// numbers are part of the list (callers may store them); 0 means "not given".
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Unset = 0,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// The eased fraction of progress t in [0, 1]: exactly 0 at 0 and 1 at 1;
// back and elastic curves leave [0, 1] in between. Unset is `fallback`.
[[nodiscard]] float EvaluateEase(Ease ease, float t, Ease fallback = Ease::OutQuad) noexcept;

} // namespace engine
