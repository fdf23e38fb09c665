#include "common/LegacyCoroutineHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace App::Legacy {

void LegacyCoroutineHelper::Awake()
{
    engine::DontDestroyOnLoad(GetGameObject());
}

engine::Task LegacyCoroutineHelper::IEWaitForRealSeconds(float aTime)
{
    float remaining = aTime;
    while (remaining > 0.f) {
        remaining -= std::clamp(engine::Time::UnscaledDeltaTime(), 0.f, MAX_REAL_STEP);
        co_await engine::NextFrame{};
    }
}

} // namespace App::Legacy
