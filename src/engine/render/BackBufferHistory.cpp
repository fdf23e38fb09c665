// Which drawn frame a back buffer of a given age holds.
#include "engine/render/BackBufferHistory.h"

namespace engine {
namespace {

// Two or three buffers take turns at most; a screenshot adds a frame.
constexpr size_t kKept = 6;

} // namespace

void BackBufferHistory::Add(DrawnFrame frame)
{
    if (_frames.size() == kKept)
        _frames.erase(_frames.begin());
    _frames.push_back(std::move(frame));
}

const DrawnFrame* BackBufferHistory::Held(int64_t presents, int age) const
{
    if (age <= 0 || _frames.empty())
        return nullptr;
    // Drawn since the last present (a screenshot's frame): still there.
    if (_frames.back().presentsBefore == presents)
        return &_frames.back();
    // Else the last frame drawn before the present `age` presents ago.
    const int64_t wanted = presents - age;
    for (auto it = _frames.rbegin(); it != _frames.rend(); ++it)
        if (it->presentsBefore <= wanted)
            return it->presentsBefore == wanted ? &*it : nullptr;
    return nullptr;
}

} // namespace engine
