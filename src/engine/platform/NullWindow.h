// The headless stand-in for the window: a fixed size, events only from Push
// (tests, automation), a NullRenderer. Owned like a real window.
#pragma once

#include "engine/display/Window.h"

namespace engine {

class NullWindow final : public Window {
public:
    explicit NullWindow(glm::ivec2 size = {540, 960});

    void Push(InputEvent event) { _pending.push_back(std::move(event)); }
    void Resize(glm::ivec2 size);

    void PollEvents(std::vector<InputEvent>& out) override;
    glm::ivec2 Size() const override { return _size; }
    glm::ivec2 DrawableSize() const override { return _size; }
    void Present() override { ++_presented; }
    int64_t Presents() const override { return _presented; }
    // Nothing is drawn, so nothing is kept.
    int BackBufferAge() const override { return 0; }
    void SetFullscreen(bool) override {}
    bool IsHeadless() const override { return true; }
    std::unique_ptr<Renderer> CreateRenderer() override;

    [[nodiscard]] int PresentedFrames() const noexcept { return _presented; }

private:
    glm::ivec2 _size;
    std::vector<InputEvent> _pending;
    int _presented = 0;
};

} // namespace engine
