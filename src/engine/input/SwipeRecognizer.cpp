/*
 * Measures a pointer's drag by its straight length and by the path it travelled, and names a
 * direction from the two. A press resets the anchor and the path, each move adds to the path and
 * builds a new Swipe from the anchor, and a release runs one last move before reporting the end.
 * Moves and releases without a press are ignored.
 */
#include "engine/input/SwipeRecognizer.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

std::string_view ToString(SwipeDirection d) noexcept
{
    switch (d) {
    case SwipeDirection::None: return "None";
    case SwipeDirection::Left: return "Left";
    case SwipeDirection::Right: return "Right";
    case SwipeDirection::Up: return "Up";
    case SwipeDirection::Down: return "Down";
    case SwipeDirection::UpLeft: return "UpLeft";
    case SwipeDirection::UpRight: return "UpRight";
    case SwipeDirection::DownLeft: return "DownLeft";
    case SwipeDirection::DownRight: return "DownRight";
    case SwipeDirection::Other: return "Other";
    }
    return "None";
}

SwipeDirection SwipeRecognizer::Classify(glm::vec2 delta) noexcept
{
    // A zero move has no angle; atan2 would yield 0 and the sector table would call it Right.
    if (delta.x == 0.f && delta.y == 0.f)
        return SwipeDirection::None;
    // Angle with y pointing up on the screen: 0 is right, 90 is up.
    const float angle = std::atan2(-delta.y, delta.x) * 57.2957795f;
    // 22.5 centres the sectors on the axes and 360 keeps the sum positive: -90 gives 292.5 / 45,
    // floor 6, Down; 180 gives 12, and 12 % 8 = 4, Left.
    const int sector = static_cast<int>(std::floor((angle + 22.5f + 360.f) / 45.f)) % 8;
    static constexpr SwipeDirection bySector[8] = {SwipeDirection::Right,   SwipeDirection::UpRight, SwipeDirection::Up,
                                                   SwipeDirection::UpLeft,  SwipeDirection::Left,    SwipeDirection::DownLeft,
                                                   SwipeDirection::Down,    SwipeDirection::DownRight};
    return bySector[sector];
}

Swipe SwipeRecognizer::Current(glm::vec2 position) const
{
    Swipe s;
    s.start = _start;
    s.end = position;
    // Length is tested before the ratio: with the defaults, a 300-pixel path ending 10 pixels from
    // its start is None, ending 100 away is Other.
    s.length = glm::length(position - _start);
    if (s.length < minLength)
        s.direction = SwipeDirection::None;
    else if (_path > s.length * maxPathRatio)
        s.direction = SwipeDirection::Other;
    else
        s.direction = Classify(position - _start);
    return s;
}

void SwipeRecognizer::PointerDown(glm::vec2 position)
{
    _down = true;
    _started = false;
    _start = _last = position;
    _path = 0.f;
}

void SwipeRecognizer::PointerMove(glm::vec2 position)
{
    if (!_down)
        return;
    _path += glm::length(position - _last);
    _last = position;
    const Swipe s = Current(position);
    // Stays set if the pointer comes back near the start, so onSwipe can then carry None.
    if (!_started && s.length >= minLength) {
        _started = true;
        if (onSwipeStart)
            onSwipeStart(s);
    }
    if (_started && onSwipe)
        onSwipe(s);
}

void SwipeRecognizer::PointerUp(glm::vec2 position)
{
    if (!_down)
        return;
    // Adds the last stretch to the path, and may still fire onSwipeStart when no earlier move was
    // long enough.
    PointerMove(position);
    _down = false;
    if (onSwipeEnd)
        onSwipeEnd(Current(position));
    _started = false;
}

} // namespace engine
