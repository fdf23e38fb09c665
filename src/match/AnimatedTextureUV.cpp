/*
 * Advances a frame index over time and turns it into a texture offset. Until Start has run, Paint
 * does nothing, so an earlier OnEnable only resets the index and starts the task. OnDisable clears
 * the playing flag, without which Play would refuse to start a new task on the next enable.
 */
#include "match/AnimatedTextureUV.h"

#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace App {

void AnimatedTextureUV::Start()
{
    _hasMaterial = true;
    _size = {1.0f / float(std::max(_sheet.rowCount, 1)), 1.0f / float(std::max(_sheet.colCount, 1))};
    _mainTextureScale = _size;
    _index = 0;
    Paint();
}

void AnimatedTextureUV::OnEnable()
{
    _index = 0;
    Paint();
    Play();
}

void AnimatedTextureUV::OnDisable()
{
    // The run task stops with the object; the next enable starts it again.
    _isPlaying = false;
}

void AnimatedTextureUV::Paint()
{
    if (!_hasMaterial) return;
    const int cols = std::max(_sheet.colCount, 1);
    const int rows = std::max(_sheet.rowCount, 1);
    _mainTextureOffset = {_size.x * float(_index % cols), 1.0f - _size.y - _size.y * float(_index / rows)};
}

void AnimatedTextureUV::Play()
{
    // A second task would advance the same index twice per frame.
    if (_isPlaying) return;
    _isPlaying = true;
    _run = StartCoroutine(IERun());
}

void AnimatedTextureUV::Stop()
{
    StopCoroutine(_run);
    if (!_sheet.canSetAtEnd) {
        _index = 0;
        Paint();
    }
    _isPlaying = false;
}

void AnimatedTextureUV::SetFrame(int index)
{
    _index = index;
    Paint();
}

engine::Task AnimatedTextureUV::IERun()
{
    while (true) {
        Paint();
        // Carries the fraction over between frames: at 5 fps a step of 0.25 s adds 1.25, so the
        // index moves by one and 0.25 stays.
        _frameProgress += engine::Time::DeltaTime() * float(_sheet.fps);
        const float whole = std::floor(_frameProgress);
        _frameProgress -= whole;
        _index += int(whole);
        if (_index >= _sheet.totalCells) {
            if (_sheet.isLoop && _sheet.totalCells > 0) {
                _index = 0;
            } else {
                // Stop() from inside the task: do its work and end here.
                if (!_sheet.canSetAtEnd) {
                    _index = 0;
                    Paint();
                }
                _isPlaying = false;
                co_return;
            }
        }
        co_await engine::NextFrame{};
    }
}

} // namespace App
