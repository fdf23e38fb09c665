// The root of a UI tree. Lays out its RectTransforms inside a canvas of the
// 1080 x 1920 reference resolution scaled to the window (the shorter way
// stays 1080 or 1920 units, the other grows), paints them in hierarchy order
// (parents below children, earlier siblings below later ones) and finds the
// top-most raycast target under a point. Canvases paint in sortingOrder.
#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class GameObject;
class Graphic;

// A shown graphic as the canvas paints it: its rectangle (canvas units, y
// down), the alpha of the groups above it and the clip of the masks above it.
struct PaintedGraphic {
    const Graphic* graphic = nullptr;
    UiRect rect;
    float alpha = 1.f;
    UiRect clip;
};

class Canvas : public Component {
public:
    static constexpr glm::vec2 REFERENCE_RESOLUTION{1080.f, 1920.f};

    int sortingOrder = 0;

    // The window's size in pixels; sets the canvas size of every canvas.
    static void SetWindowSize(glm::vec2 pixels) noexcept;
    // Canvas units of the whole canvas (1080 x 1920 at the reference shape).
    [[nodiscard]] static glm::vec2 Size() noexcept;
    // Window pixels per canvas unit.
    [[nodiscard]] static float Scale() noexcept;
    static void SetSize(glm::vec2 canvasUnits) noexcept; // tests, fixed-size runs

    // The rectangle of `object` in canvas units, origin top left, y down.
    [[nodiscard]] UiRect ScreenRect(const GameObject& object) const;
    // The canvas that holds `object`, or null.
    [[nodiscard]] static Canvas* Of(const GameObject& object);
    // Root canvases (not inside another canvas), active, in paint order.
    [[nodiscard]] static std::vector<Canvas*> All();

    // Lays out the vertical groups, children before parents.
    void UpdateLayout() const;
    void Paint(UiDrawList& list) const;
    // The enabled graphics of the shown objects, bottom first, as Paint draws them.
    [[nodiscard]] std::vector<PaintedGraphic> PaintOrder() const;
    // The top-most raycast target at `point`, or null. Hidden objects, groups
    // that do not block raycasts and areas outside masks are skipped.
    [[nodiscard]] GameObject* Raycast(glm::vec2 point) const;

private:
    [[nodiscard]] Rect RootRect() const noexcept;
};

// The rectangle of a UI object in its canvas (y up), walking the parents up to it.
[[nodiscard]] Rect WorldRectOf(const GameObject& object);
// Converts a y-up canvas rectangle to the draw list's y-down form.
[[nodiscard]] UiRect ToScreenRect(const Rect& r) noexcept;

} // namespace engine
