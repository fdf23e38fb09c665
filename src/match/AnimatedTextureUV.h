// Plays a sprite-sheet animation on a mesh by moving the texture window over
// the sheet, at a fixed number of frames per second. The window (scale and
// offset of the main texture) is plain state the renderer applies to the
// object's material. Lives on the animated mesh object.
#pragma once

#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace App {

class AnimatedTextureUV : public engine::Component {
public:
    // The sheet's layout and how it plays; set before the object starts.
    struct Sheet {
        int colCount = 4;
        int rowCount = 1;
        int totalCells = 4;
        int fps = 5;
        bool isLoop = true;
        bool canSetAtEnd = false; // stopping keeps the current frame
    };
    void SetSheet(const Sheet& sheet) noexcept { _sheet = sheet; }
    [[nodiscard]] const Sheet& GetSheet() const noexcept { return _sheet; }

    void Play();
    void Stop();
    void SetFrame(int index);

    [[nodiscard]] int Index() const noexcept { return _index; }
    [[nodiscard]] bool IsPlaying() const noexcept { return _isPlaying; }
    [[nodiscard]] bool HasMaterial() const noexcept { return _hasMaterial; }
    // The main texture's window, as the material should show it.
    [[nodiscard]] glm::vec2 MainTextureScale() const noexcept { return _mainTextureScale; }
    [[nodiscard]] glm::vec2 MainTextureOffset() const noexcept { return _mainTextureOffset; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Paint();
    engine::Task IERun();

    Sheet _sheet;
    glm::vec2 _size{1.0f};
    int _index = 0;
    float _frameProgress = 0.0f;
    bool _hasMaterial = false; // the object's material, taken on the first frame
    bool _isPlaying = false;
    engine::TaskHandle _run;
    glm::vec2 _mainTextureScale{1.0f};
    glm::vec2 _mainTextureOffset{0.0f};
};

} // namespace App
