// The stadium's procedural pictures and shared shapes: pitch stripes, the net
// mesh, the ball's panels, the crowd frames, flashes, the hint ring and the
// kit parts. Each is painted once per run on first use and shared by every
// renderer that shows it, and painted again when a renderer needs pixels
// whose CPU copy it let go (Texture::Remake); nothing here is loaded from files.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>

namespace App::Stadium {

class StadiumArt {
public:
    static constexpr int CROWD_FRAMES = 3;

    [[nodiscard]] static std::shared_ptr<const engine::Texture> NetGrid();
    // A classic ball: twelve black pentagons and the white hexagons between them, with seams.
    [[nodiscard]] static std::shared_ptr<const engine::Texture> BallPanels();
    // One frame of a crowd strip; `skin` gives the faces and hands, the rest the shirts.
    [[nodiscard]] static std::shared_ptr<const engine::Texture> CrowdFrame(int frame, bool skin);
    // A crowd frame as a row shows it: `shirts` in the team's colour with
    // `faces` (may be null) laid over, one picture so a row is one blended
    // layer. Shared by the rows of one colour while any of them shows it.
    [[nodiscard]] static std::shared_ptr<const engine::Texture> DressedCrowd(const std::shared_ptr<const engine::Texture>& shirts,
                                                                             const std::shared_ptr<const engine::Texture>& faces,
                                                                             engine::Color color);
    [[nodiscard]] static std::shared_ptr<const engine::Texture> Glow();
    [[nodiscard]] static std::shared_ptr<const engine::Texture> HintRing();
    [[nodiscard]] static std::shared_ptr<const engine::Texture> StandSeats();
    [[nodiscard]] static std::shared_ptr<const engine::Texture> AdBoards();

    // Unit shapes (scaled by their objects).
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> UnitBox();
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> UnitCylinder();
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> UnitSphere();
    // Radius 0.5, height 2 overall: a limb scaled by (thickness, length / 2, thickness).
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> UnitCapsule();
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> UnitQuad();
    // The net of a goal of this half width, height and depth: back, sides and roof, uv in metres.
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> NetMesh(float halfWidth, float height, float depth);
    // The ball's sphere, radius 0.5 (finer than the unit one).
    [[nodiscard]] static std::shared_ptr<const engine::Mesh> BallMesh();

    // The two looks of the net: solid white mesh, and faint for the keeper's view through it.
    [[nodiscard]] static engine::Material DefaultNetMaterial();
    [[nodiscard]] static engine::Material TransparentNetMaterial();
};

} // namespace App::Stadium
