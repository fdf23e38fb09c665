// Headless window: events come only from tests or automation.
#include "engine/platform/NullWindow.h"

#include "engine/platform/TtfFontLibrary.h"
#include "engine/render/NullRenderer.h"

namespace engine {

NullWindow::NullWindow(glm::ivec2 size)
    : _size(size)
{
}

void NullWindow::Resize(glm::ivec2 size)
{
    _size = size;
    InputEvent e = InputEvent::Of(InputEventType::WindowResized);
    e.size = size;
    _pending.push_back(e);
}

void NullWindow::PollEvents(std::vector<InputEvent>& out)
{
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

std::unique_ptr<Renderer> NullWindow::CreateRenderer()
{
    // The real font, when there is one, so headless text measures as in a window.
    return std::make_unique<NullRenderer>(CreateFontLibrary());
}

} // namespace engine
