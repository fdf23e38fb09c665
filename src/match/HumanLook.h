// The visible body of a player (keeper or kicker): head, torso, arms and legs
// as shaded shapes in the kit colour, skin, shorts, socks and boots, with the
// team's flag on the back (and optionally the chest). Its owner computes the
// joints every frame and calls Apply; the parts hold no colliders.
#pragma once

#include "engine/core/Color.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class Texture;
class Transform;
} // namespace engine

namespace App::Stadium {

// World positions of the joints; `forward` is where the chest faces.
struct HumanPose {
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 pelvis{0.0f, 0.95f, 0.0f};
    glm::vec3 neck{0.0f, 1.5f, 0.0f};
    glm::vec3 head{0.0f, 1.7f, 0.0f};
    glm::vec3 shoulderL{0.2f, 1.45f, 0.0f}, shoulderR{-0.2f, 1.45f, 0.0f};
    glm::vec3 elbowL{0.25f, 1.15f, 0.0f}, elbowR{-0.25f, 1.15f, 0.0f};
    glm::vec3 handL{0.28f, 0.85f, 0.0f}, handR{-0.28f, 0.85f, 0.0f};
    glm::vec3 hipL{0.1f, 0.92f, 0.0f}, hipR{-0.1f, 0.92f, 0.0f};
    glm::vec3 kneeL{0.12f, 0.5f, 0.02f}, kneeR{-0.12f, 0.5f, 0.02f};
    glm::vec3 footL{0.12f, 0.06f, 0.0f}, footR{-0.12f, 0.06f, 0.0f};

    // A standing pose at `feet` facing `forward` (left is the chest's left).
    [[nodiscard]] static HumanPose Standing(const glm::vec3& feet, const glm::vec3& forward);
    // The middle joint of a limb of two equal bones from a to c, bent towards `bend`.
    [[nodiscard]] static glm::vec3 Bend(const glm::vec3& a, const glm::vec3& c, float boneLength, const glm::vec3& bend);
};

struct HumanKit {
    engine::Color shirt{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color shorts{0.1f, 0.1f, 0.12f, 1.0f};
    engine::Color socks{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color gloves{0.0f, 0.0f, 0.0f, 0.0f}; // alpha 0: bare hands
    engine::Color skin{0.86f, 0.68f, 0.54f, 1.0f};
    engine::Color hair{0.16f, 0.11f, 0.08f, 1.0f};
};

class HumanLook {
public:
    // The parts under `parent`.
    void Build(engine::GameObject* parent, const HumanKit& kit);
    // Kit colour and flags after creation (Init of the keeper and kicker).
    void SetShirtColor(const engine::Color& color);
    void SetFlag(const std::shared_ptr<const engine::Texture>& flag, bool onBack, bool onChest);

    void Apply(const HumanPose& pose);
    [[nodiscard]] bool IsBuilt() const noexcept { return !_parts.empty(); }
    // The pose shown now (the standing default before the first Apply).
    [[nodiscard]] const HumanPose& AppliedPose() const noexcept { return _applied; }

    // The shirt's renderer (its material colour is the kit colour).
    [[nodiscard]] engine::MeshRenderer* Shirt() const noexcept { return _shirt; }
    [[nodiscard]] engine::GameObject* BackFlag() const noexcept { return _backFlag; }
    [[nodiscard]] engine::GameObject* FrontFlag() const noexcept { return _frontFlag; }

    // Every shape's opacity at once (1: solid; below, the figure shows what lies behind it).
    void SetOpacity(float opacity);
    [[nodiscard]] float Opacity() const noexcept { return _opacity; }
    // Whether the segment from `from` to `to` passes through a shape's box as
    // posed now: a line of sight the figure stands in.
    [[nodiscard]] bool Blocks(const glm::vec3& from, const glm::vec3& to) const;

private:
    struct Part {
        engine::Transform* transform;
        float thickness;
    };
    size_t Add(engine::GameObject* parent, const char* name, const engine::Color& color, float thickness,
               bool sphere = false);
    void Limb(size_t part, const glm::vec3& a, const glm::vec3& b);

    std::vector<Part> _parts;
    HumanPose _applied;
    bool _hasApplied = false;
    engine::Transform* _torso = nullptr;
    engine::MeshRenderer* _shirt = nullptr;
    std::vector<engine::MeshRenderer*> _sleeves;
    std::vector<engine::MeshRenderer*> _shapes;
    float _opacity = 1.0f;
    engine::GameObject* _backFlag = nullptr;
    engine::GameObject* _frontFlag = nullptr;
};

} // namespace App::Stadium
