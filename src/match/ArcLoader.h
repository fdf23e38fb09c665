// The drawn trajectory of a real shot: the drag-free parabola from the fire
// point to the target, as a polyline in the arc object's frame (forward is
// the shot's planar direction). Made by the stadium for each real launch
// while the trajectory switch is on; its line renderer draws Points().
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <utility>
#include <vector>

namespace engine {
class LineRenderer;
}

namespace App::Stadium {

class ArcLoader : public engine::Component {
public:
    // Segments of the polyline.
    static constexpr int ITERATIONS = 10;

    // What its template authors, handed over once (SetRefs).
    struct Refs {
        // Draws the points (in the arc object's frame); none: the arc is only computed.
        engine::Ref<engine::LineRenderer> lineRenderer;
    };
    void SetRefs(Refs parts) { _refs = std::move(parts); }
    [[nodiscard]] const Refs& GetRefs() const noexcept { return _refs; }

    // n + 1 points (distance along the ground, height) of the parabola.
    [[nodiscard]] static std::vector<glm::vec2> ProjectileArcPoints(int iterations, float speed, float distance,
                                                                   float gravity, float angle);
    void UpdateArc(float speed, float distance, float gravity, float angle, const glm::vec3& direction);
    // A flight given as points relative to the fire point in world axes (a curled shot's bend).
    void SetFlight(const std::vector<glm::vec3>& points);

    [[nodiscard]] const std::vector<glm::vec3>& Points() const noexcept { return _points; }

private:
    Refs _refs;
    std::vector<glm::vec3> _points; // local: (0, y, x) for a parabola
};

} // namespace App::Stadium
