// Turns one pointer's press, moves and release into a swipe: start, move and
// end callbacks, the end one with an eight-way direction and the length in
// pixels. Screen coordinates with y growing downwards, so "up" is towards
// the top of the screen. Fed by whoever owns the pointer (the match's touch
// surface); it keeps no global state.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string_view>

namespace engine {

enum class SwipeDirection { None, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight, Other };

[[nodiscard]] std::string_view ToString(SwipeDirection direction) noexcept;

struct Swipe {
    SwipeDirection direction = SwipeDirection::None;
    float length = 0.f;          // straight distance from press to release, pixels
    glm::vec2 start{0.f};
    glm::vec2 end{0.f};
};

class SwipeRecognizer {
public:
    // Shorter moves end as None; paths that wander far from a straight line end as Other.
    float minLength = 20.f;
    float maxPathRatio = 2.f; // path length / straight length beyond which a swipe is Other

    std::function<void(const Swipe&)> onSwipeStart;
    std::function<void(const Swipe&)> onSwipe;
    std::function<void(const Swipe&)> onSwipeEnd;

    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    [[nodiscard]] bool IsTracking() const noexcept { return _down; }

    // The eight-way direction of a move (45-degree sectors centred on the axes).
    [[nodiscard]] static SwipeDirection Classify(glm::vec2 delta) noexcept;

private:
    [[nodiscard]] Swipe Current(glm::vec2 position) const;
    bool _down = false;
    bool _started = false;
    glm::vec2 _start{0.f};
    glm::vec2 _last{0.f};
    float _path = 0.f;
};

} // namespace engine
