// Slide-in and slide-out of a screen's main panel.
#include "screens/SMLoader.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Awaitables.h"
#include "screens/GUIManager.h"

namespace App {

void SMLoader::Awake()
{
    // Without a panel both positions stay at zero and nothing moves; enter and exit skip the slide
    // for the same reason.
    engine::GameObject* mid = _mid.Get();
    if (!mid || !mid->GetRectTransform())
        return;
    engine::RectTransform* rt = mid->GetRectTransform();
    // The template's own layout is where the slide ends, so it is read before the panel is moved
    // out to x 800. Only x changes; the height stays.
    _endMidPos = rt->anchoredPosition;
    _startMidPos = {START_MID_X, rt->anchoredPosition.y};
    rt->anchoredPosition = _startMidPos;
}

engine::Task SMLoader::IEInit()
{
    co_await IEEnter();
}

engine::Task SMLoader::IEEnter()
{
    GUIManager* gui = GUIManager::Ins();
    if (_mid && gui)
        co_await gui->IEMoveObj(_mid.Get(), _endMidPos, ENTER_DURATION);
    // Outside the condition, so the task gives up a frame even when there was nothing to move.
    co_await engine::NextFrame{};
}

engine::Task SMLoader::IEExit()
{
    GUIManager* gui = GUIManager::Ins();
    if (_mid && gui)
        co_await gui->IEMoveObj(_mid.Get(), _startMidPos, EXIT_DURATION);
    co_await engine::NextFrame{};
}

} // namespace App
