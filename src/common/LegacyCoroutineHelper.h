// Ready-made frame tasks for presentation: a real-time wait, scale, move and
// fade tweens, an animated "..." text and a counting number. One instance is
// created at start-up under the immortal holder and lives for the whole run;
// the tasks themselves need no instance: callers start them on their own
// components and wait for them.
#pragma once

#include "engine/tasks/Task.h"
#include "shell/Singleton.h"

namespace App::Legacy {

class LegacyCoroutineHelper : public Singleton<LegacyCoroutineHelper> {
public:
    // Seconds of unscaled time; one long frame counts for at most 0.2 s.
    [[nodiscard]] static engine::Task IEWaitForRealSeconds(float aTime);

    static constexpr float MAX_REAL_STEP = 0.2f;

protected:
    void Awake() override;
};

} // namespace App::Legacy
